// Picture lists and setting pictures: a list's entries are made once and
// setting what a control already shows changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/picture.h"
#include "toolkit_fixture.h"

namespace {

TEST(PictureList, EntriesAreNamedByFolderAndIndexAndOutOfRangeIsNoPicture) {
  const tk::ImageList list{"images/imagelist1", 18};
  EXPECT_EQ(list.count(), 18);
  EXPECT_EQ(list.item(1).name, "images/imagelist1/1");
  EXPECT_EQ(list.item(18).name, "images/imagelist1/18");
  EXPECT_EQ(&list.item(18), &list.item(18));
  EXPECT_TRUE(list.item(18).listed());
  for (int index : {0, -1, 19}) EXPECT_TRUE(list.item(index).empty()) << index;
  const tk::Picture copy = list.item(3);
  EXPECT_EQ(copy, list.item(3));
  EXPECT_FALSE(copy.listed());
  EXPECT_FALSE(tk::ImageList("images/cards", 2).item(1).listed());
  EXPECT_EQ(list.overlay(2, 3), (tk::Picture{"images/imagelist1/2", "images/imagelist1/3"}));
}

// Whatever mix of list entries and loose pictures is set, the control shows
// the last one, and only a real change is reported.
TEST_F(ToolkitTest, SettingPicturesReportsOnlyRealChanges) {
  const tk::ImageList list{"images/imagelist1", 18};
  tk::PictureBox& box = window.box;
  struct Step {
    tk::Picture picture;
    bool fromList;
    int index;
    bool changes;
  };
  const Step steps[] = {
      {{}, true, 18, true},
      {{}, true, 18, false},                       // the same entry again
      {tk::Picture{"images/imagelist1/18"}, false, 0, false},  // equal names
      {{}, true, 3, true},
      {tk::Picture{"images/other"}, false, 0, true},
      {{}, true, 3, true},                         // back to an entry set before
      {tk::Picture{"images/imagelist1/3"}, false, 0, false},
      {{}, true, 18, true},
  };
  for (const Step& step : steps) {
    const tk::Picture& picture = step.fromList ? list.item(step.index) : step.picture;
    const int64_t before = host.repaintRequests();
    box.setPicture(picture);
    EXPECT_EQ(box.picture(), picture) << picture.name;
    EXPECT_EQ(host.repaintRequests() - before, step.changes ? 1 : 0) << picture.name;
  }
}

// A control keeps no claim on a list it was given an entry of: a list given
// new entries in place, or gone and another one built in its memory, is not
// taken for the old one.
TEST_F(ToolkitTest, AListReplacedOrRebuiltIsNotTakenForTheOldOne) {
  tk::PictureBox& box = window.box;
  tk::ImageList list{"images/imagelist1", 18};
  box.setPicture(list.item(3));
  const tk::ImageList other{"images/imagelist2", 28};
  list = other;  // copied entry by entry into the old entries' memory
  box.setPicture(list.item(3));
  EXPECT_EQ(box.picture().name, "images/imagelist2/3");

  list = tk::ImageList{"images/cards", 9};
  box.setPicture(list.item(3));
  EXPECT_EQ(box.picture().name, "images/cards/3");

  for (const char* folder : {"images/imagelist1", "images/imagelist2"}) {
    auto rebuilt = std::make_unique<tk::ImageList>(folder, 18);  // likely where the last one was
    box.setPicture(rebuilt->item(5));
    EXPECT_EQ(box.picture().name, std::string(folder) + "/5");
  }
}

}  // namespace
