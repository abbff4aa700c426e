/*
 * Maps a message box's button number to the answer that button gives.
 */
#include "toolkit/host.h"

namespace tk {

MsgAnswer answerOfButton(MsgButtons buttons, int number) {
  static const MsgAnswer ok[] = {MsgAnswer::Ok};
  static const MsgAnswer okCancel[] = {MsgAnswer::Ok, MsgAnswer::Cancel};
  static const MsgAnswer yesNo[] = {MsgAnswer::Yes, MsgAnswer::No};
  static const MsgAnswer yesNoCancel[] = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
  static const MsgAnswer retryCancel[] = {MsgAnswer::Retry, MsgAnswer::Cancel};
  const MsgAnswer* set = ok;
  int count = 1;
  // A buttons value that matches no case keeps the single Ok set.
  switch (buttons) {
    case MsgButtons::Ok: break;
    case MsgButtons::OkCancel: set = okCancel; count = 2; break;
    case MsgButtons::YesNo: set = yesNo; count = 2; break;
    case MsgButtons::YesNoCancel: set = yesNoCancel; count = 3; break;
    case MsgButtons::RetryCancel: set = retryCancel; count = 2; break;
  }
  // Example: YesNoCancel with 3 gives Cancel, while 0 or 4 fall back to Yes, the first button.
  return (number >= 1 && number <= count) ? set[number - 1] : set[0];
}

}  // namespace tk
