/*
 * A dialog on the COrvDialog base whose selection, double click and control handlers change
 * nothing; initialising reports 1.
 */
#include "appliances/CLuftAnschluss.h"

CLuftAnschluss::CLuftAnschluss(CWnd *parent) : COrvDialog(parent) {}
CLuftAnschluss::~CLuftAnschluss() = default;
int CLuftAnschluss::OnInitDialog() {
    return 1;
}
void CLuftAnschluss::OnSelChange(int, int) {}
void CLuftAnschluss::OnDblClk(int, int) {}
void CLuftAnschluss::UpdateControls() {}
void CLuftAnschluss::TakeControls() {}
