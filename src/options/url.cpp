#include "options/url.h"

#include "toolkit/numbers.h"

namespace url {

namespace {

// The error number is the one the player can quote.
void reportFailure(tk::Host& host, const std::string& link, int error) {
  host.setMousePointer(tk::MousePointer::Default);
  tk::MessageBox box;
  box.title = "ExecuteLink";
  box.text = "error Opening Link to " + link + "\r\n\r\n" + tk::decimalText(error);
  box.buttons = tk::MsgButtons::Ok;
  box.icon = tk::MsgIcon::None;
  host.messageBox(box);
}

}  // namespace

void OpenWebLink(tk::Host& host, const std::string& link) {
  // The hourglass while the opener is started; its verdict comes later, so
  // the game runs on meanwhile.
  host.setMousePointer(tk::MousePointer::Hourglass);
  host.openUrl(link, [&host, link](int error) { reportFailure(host, link, error); });
  host.setMousePointer(tk::MousePointer::Default);
}

}  // namespace url
