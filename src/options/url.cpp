#include "options/url.h"

#include "toolkit/numbers.h"

namespace url {

namespace {

// The error number is the one the player can quote.
void reportFailure(tk::Host& host, const std::string& link, int error) {
  tk::MessageBox box;
  box.title = "ExecuteLink";
  box.text = "error Opening Link to " + link + "\r\n\r\n" + tk::decimalText(error);
  box.buttons = tk::MsgButtons::Ok;
  box.icon = tk::MsgIcon::None;
  host.messageBox(box);
}

}  // namespace

void OpenWebLink(tk::Host& host, const std::string& link) {
  // The hourglass while the opener has its short say.
  host.setMousePointer(tk::MousePointer::Hourglass);
  const std::optional<int> error = host.openUrl(link);
  host.setMousePointer(tk::MousePointer::Default);
  if (error) reportFailure(host, link, *error);
}

}  // namespace url
