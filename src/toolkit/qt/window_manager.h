#pragma once
// What the desktop's window manager is told about a window beyond what Qt
// tells it. The X11 parts do nothing on any other window system.

#include <QStringList>

class QWidget;

namespace tk::qt {

// Makes top-level `window` belong to `owner`: the window manager keeps it in
// front of its owner. Qt hands the owner on only for dialog and tool windows.
void setOwner(QWidget& window, QWidget& owner);

// Adds `states` (names of _NET_WM_STATE atoms) to what `window` asks of the
// window manager when it is next mapped; call before each showing, as the
// window manager forgets them when the window is hidden.
void askWindowStates(QWidget& window, const QStringList& states);

// Asks for `window` back from minimised, as a click on its taskbar button
// does: raised and activated alone, a minimised window stays an icon.
void restoreFromMinimised(QWidget& window);

// Gives `window` an empty title bar: Qt fills an empty title with the
// program's name. Call before showing.
void showNoTitle(QWidget& window);

}  // namespace tk::qt
