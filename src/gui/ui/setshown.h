#pragma once

class QWidget;

namespace netrel {

// Shows a control by making it visible and enabled, and hides it by clearing
// both, the way every window of the program hides and shows its controls.
void setShown(QWidget *widget, bool shown);

} // namespace netrel
