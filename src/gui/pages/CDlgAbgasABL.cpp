/*
 * Builds the controls of the exhaust-air opening page and moves numbers between them and the
 * working copy of the opening. The constructor only makes the controls; OnInitDialog then attaches
 * them to the copy's values, registers these for the check and lets OnShapeChanged sort out the
 * widths. From then on the chosen shape decides which value the first width edit writes to and
 * which widths are checked. Closing stores the input, puts the outcome of the check on the copy
 * and tells the host, or ends the dialog when there is none.
 */
#include "pages/CDlgAbgasABL.h"

#include <QVBoxLayout>

#include "pages/PageLayout.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kAbgasABLGroup = 1263,
    kAbgasABLShape = 1589,
    kAbgasABLShapeLabel = 1588,
    kAbgasABLWidth1Label = 1250,
    kAbgasABLWidth1 = 1590,
    kAbgasABLWidth1Unit = 1591,
    kAbgasABLWidth2Label = 1253,
    kAbgasABLWidth2 = 1592,
    kAbgasABLWidth2Unit = 1593,
    kAbgasABLTemperature = 1104,
    kAbgasABLTemperatureUnit = 1107,
    kHumidity = 1105,
    kHumidityUnit = 1109,
    kAbgasABLZetaSum = 1260,
    kAbgasABLVolumeFlow = 1262,
    kAbgasABLVolumeFlowUnit = 1264,
};
constexpr UINT kAbgasABLHelpContext = 199;

} // namespace

CDlgAbgasABL::CDlgAbgasABL(Data &data)
    : COrvDialog(kTemplateId, nullptr, &data.GetAbgasAbluft(), 0), m_Data(data) {
    AddBlueTextId(kAbgasABLGroup);
    m_nHelpContext = kAbgasABLHelpContext;
    BuildControls();
}

CDlgAbgasABL::~CDlgAbgasABL() = default;

void CDlgAbgasABL::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kAbgasABLGroup, "Abluftöffnung", &grid);
    m_pShape = AddShapeRow(group, grid, 0, kAbgasABLShapeLabel, kAbgasABLShape);
    AddFieldRow(grid, 1, kAbgasABLWidth1Label, "&Durchmesser", kAbgasABLWidth1, kAbgasABLWidth1Unit);
    AddFieldRow(grid, 2, kAbgasABLWidth2Label, "lichte Weite &2", kAbgasABLWidth2, kAbgasABLWidth2Unit);
    AddFieldRow(grid, 3, 0, "Ab&lufttemperatur", kAbgasABLTemperature, kAbgasABLTemperatureUnit);
    FieldRow r = AddFieldRow(grid, 4, 0, "relative &Feuchte", kHumidity, kHumidityUnit);
    r.unit->setText(QStringLiteral("%"));
    AddFieldRow(grid, 5, 0, "Summe Zeta", kAbgasABLZetaSum, -1);
    r = AddFieldRow(grid, 6, 0, "Abluftvolumenstrom", kAbgasABLVolumeFlow, kAbgasABLVolumeFlowUnit);
    r.unit->setText(Qt8("m³/h"));
    r.edit->setReadOnly(true);
    grid->setColumnStretch(3, 1);
    page->addWidget(group);
    page->addStretch();
    // Qt emits activated only for a choice by the user, so setCurrentIndex in UpdateData does not
    // set off OnShapeChanged again.
    connect(m_pShape, &QComboBox::activated, this, [this](int) { OnShapeChanged(); });
}

bool CDlgAbgasABL::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CAbgasAbluft &a = GetCopy();
    // Without a text from the model the member keeps its initial "*".
    if (!m_Data.m_strVolumenstrom.IsEmpty())
        m_strVolumenstrom = m_Data.m_strVolumenstrom;
    m_pShape->AttachToItem(&a.m_QForm, this, 0, true, 0, 0, true);
    const struct {
        int id;
        CWerte *value;
    } bound[] = {{kAbgasABLWidth1, &a.m_Dh},
                 {kAbgasABLWidth2, &a.m_Weite2},
                 {kAbgasABLTemperature, &a.m_TLein},
                 {kHumidity, &a.m_RelFeuchte},
                 {kAbgasABLZetaSum, &a.m_ZetaSumme}};
    for (const auto &b : bound)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, b.id)))
            edit->AttachToItem(b.value, this);
    // m_Weite1 is left out because OnShapeChanged below removes the widths and registers those the
    // shape needs.
    for (CWerte *v : {static_cast<CWerte *>(&a.m_Dh), static_cast<CWerte *>(&a.m_Weite2),
                      static_cast<CWerte *>(&a.m_TLein), static_cast<CWerte *>(&a.m_RelFeuchte),
                      static_cast<CWerte *>(&a.m_ZetaSumme)})
        AddValue(v);
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty())
        FillComboFromStrings(kAbgasABLShape, 196, 198);
    // The stored shape has to be in the list first, because OnShapeChanged begins by reading the
    // list back into the copy.
    ExchangeValues(false);
    OnShapeChanged();
    // an opening left with errors shows its first faulty field at once
    CheckBeforeLeave();
    return result;
}

bool CDlgAbgasABL::UpdateData(bool save) {
    CAbgasAbluft &a = GetCopy();
    if (save) {
        // With nothing chosen (index -1) the stored shape stays as it is.
        if (m_pShape->currentIndex() >= 0)
            a.m_QForm.SetValue(static_cast<short>(m_pShape->currentIndex()));
    } else {
        const int shape = a.m_QForm.GetValue();
        // Keeps the index within 0 to 2: a stored -1 chooses entry 0, a stored 5 entry 2.
        m_pShape->setCurrentIndex(shape < 0 ? 0 : (shape > 2 ? 2 : shape));
        if (QWidget *flow = GetDlgItem(this, kAbgasABLVolumeFlow))
            SetWindowText(flow, m_strVolumenstrom);
    }
    return true;
}

void CDlgAbgasABL::OnShapeChanged() {
    // Saves while the edit still has its old value: on a change from round to rectangular the
    // number just typed goes to m_Dh before the edit takes over m_Weite1.
    ExchangeValues(true);
    CAbgasAbluft &a = GetCopy();
    const int shape = a.m_QForm.GetValue();
    const bool second = ShowWidthRows(this,
                                      {kAbgasABLWidth1, kAbgasABLWidth1Label, kAbgasABLWidth1Unit,
                                       kAbgasABLWidth2, kAbgasABLWidth2Label, kAbgasABLWidth2Unit},
                                      shape);
    // one edit, two values: the diameter of a round opening, else the first width
    CWDouble *first = shape <= 0 ? &a.m_Dh : &a.m_Weite1;
    // All three are taken out first, so that a width of the previous shape is no longer checked
    // once its field is hidden or serves another value.
    for (CWerte *v : {static_cast<CWerte *>(&a.m_Dh), static_cast<CWerte *>(&a.m_Weite1),
                      static_cast<CWerte *>(&a.m_Weite2)})
        RemoveValue(v);
    AddValue(first);
    // A second width that is not shown also loses its entry in the error list, as the user could
    // not reach the field to correct it.
    if (second)
        AddValue(&a.m_Weite2);
    else
        std::erase(m_ErrorList, kAbgasABLWidth2);
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kAbgasABLWidth1))) {
        edit->SetValue(first);
        // The number was put in by the program and must not count as typed.
        edit->setModified(false);
    }
    ExchangeValues(false);
}

void CDlgAbgasABL::CloseWithResult() {
    ExchangeValues(true);
    CAbgasAbluft &a = GetCopy();
    int status = CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK;
    // The resistances are not among the values registered here, so their error status is taken
    // over separately, even when CheckValues finds nothing.
    if (a.m_Zeta.GetOwnerStatus() == VRQ_FEHLER)
        status = VRQ_FEHLER;
    a.SetOwnerStatus(status);
    // The status is set before this message, which is only queued, so the host finds it on the
    // copy.
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

void CDlgAbgasABL::reject() {
    // Leaves without storing the input or setting a status; the host gets the page itself, not the
    // dialog id.
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
