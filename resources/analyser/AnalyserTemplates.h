#pragma once

#include "platform/dialog/DialogTemplate.h"

namespace resources {

// Dialog template 100: the about box of Vesk View.
const platform::DialogTemplate& AboutDialogTemplate();

// Dialog template 103: the control bar along the top of the main window.
const platform::DialogTemplate& ControlBarTemplate();

// Dialog template 313: the connection dialog.
const platform::DialogTemplate& ConnectDialogTemplate();

// Dialog template 310: the detailed frame view.
const platform::DialogTemplate& PacketDialogTemplate();

// Dialog template 321: the error status dialog.
const platform::DialogTemplate& ErrorViewDialogTemplate();

// Dialog template 327: the bus timing setup dialog.
const platform::DialogTemplate& SetupDialogTemplate();

// Dialog template 311: the receive filter's setup.
const platform::DialogTemplate& FilterDialogTemplate();

// Dialog template 312: the sort's setup.
const platform::DialogTemplate& SortDialogTemplate();

// Dialog template 322: the exerciser, four transmit rows.
const platform::DialogTemplate& ExerciserDialogTemplate();

// Dialog template 323: the exerciser's response panel.
const platform::DialogTemplate& ResponsePanelTemplate();

} // namespace resources
