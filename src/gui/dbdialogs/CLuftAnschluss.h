#pragma once
// The window of the combustion-air connection question that ends each data-sheet import taken
// from the clipboard: the connection kind, its diameter and the dimension pair for the type.
// The choices live in the model object, so the next import starts from the last answer.

#include "appliances/CLuftAnschluss.h"

class QWidget;

namespace orvui {

// Shows the modal dialog on the model (filled as it opens); true when it ended with OK or a
// double click in one of the two size lists, the model then holding the answer.
bool RunLuftAnschluss(QWidget *parent, ::CLuftAnschluss &model);

} // namespace orvui
