#include "options/url.h"

#include "toolkit/numbers.h"

namespace url {

namespace {

// Results 0 to 32 are the desktop's failures.
bool failed(int result) { return result >= 0 && result <= 32; }

// The desktop's failure code is the number the player can quote.
void reportFailure(tk::Host& host, const std::string& link, int result) {
  tk::MessageBox box;
  box.title = "ExecuteLink";
  box.text = "error Opening Link to " + link + "\r\n\r\n" + tk::decimalText(result);
  box.buttons = tk::MsgButtons::Ok;
  box.icon = tk::MsgIcon::None;
  host.messageBox(box);
}

}  // namespace

void OpenWebLink(tk::Host& host, const std::string& link) {
  host.setMousePointer(tk::MousePointer::Hourglass);
  const int result = host.openUrl(link);
  if (failed(result)) {
    host.setMousePointer(tk::MousePointer::Default);
    reportFailure(host, link, result);
  }
  host.setMousePointer(tk::MousePointer::Default);
}

}  // namespace url
