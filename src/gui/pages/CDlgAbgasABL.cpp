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
    kGroup = 1263,
    kShape = 1589,
    kShapeLabel = 1588,
    kWidth1Label = 1250,
    kWidth1 = 1590,
    kWidth1Unit = 1591,
    kWidth2Label = 1253,
    kWidth2 = 1592,
    kWidth2Unit = 1593,
    kTemperature = 1104,
    kTemperatureUnit = 1107,
    kHumidity = 1105,
    kHumidityUnit = 1109,
    kZetaSum = 1260,
    kVolumeFlow = 1262,
    kVolumeFlowUnit = 1264,
};
constexpr UINT kHelpContext = 199;

} // namespace

CDlgAbgasABL::CDlgAbgasABL(Data &data)
    : COrvDialog(kTemplateId, nullptr, &data.GetAbgasAbluft(), 0), m_Data(data) {
    AddBlueTextId(kGroup);
    m_nHelpContext = kHelpContext;
    BuildControls();
}

CDlgAbgasABL::~CDlgAbgasABL() = default;

void CDlgAbgasABL::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kGroup, "Abluftöffnung", &grid);
    m_pShape = AddShapeRow(group, grid, 0, kShapeLabel, kShape);
    AddFieldRow(grid, 1, kWidth1Label, "&Durchmesser", kWidth1, kWidth1Unit);
    AddFieldRow(grid, 2, kWidth2Label, "lichte Weite &2", kWidth2, kWidth2Unit);
    AddFieldRow(grid, 3, 0, "Ab&lufttemperatur", kTemperature, kTemperatureUnit);
    FieldRow r = AddFieldRow(grid, 4, 0, "relative &Feuchte", kHumidity, kHumidityUnit);
    r.unit->setText(QStringLiteral("%"));
    AddFieldRow(grid, 5, 0, "Summe Zeta", kZetaSum, -1);
    r = AddFieldRow(grid, 6, 0, "Abluftvolumenstrom", kVolumeFlow, kVolumeFlowUnit);
    r.unit->setText(Qt8("m³/h"));
    r.edit->setReadOnly(true);
    grid->setColumnStretch(3, 1);
    page->addWidget(group);
    page->addStretch();
    connect(m_pShape, &QComboBox::activated, this, [this](int) { OnShapeChanged(); });
}

bool CDlgAbgasABL::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CAbgasAbluft &a = GetCopy();
    if (!m_Data.m_strVolumenstrom.IsEmpty())
        m_strVolumenstrom = m_Data.m_strVolumenstrom;
    m_pShape->AttachToItem(&a.m_QForm, this, 0, true, 0, 0, true);
    const struct {
        int id;
        CWerte *value;
    } bound[] = {{kWidth1, &a.m_Dh},
                 {kWidth2, &a.m_Weite2},
                 {kTemperature, &a.m_TLein},
                 {kHumidity, &a.m_RelFeuchte},
                 {kZetaSum, &a.m_ZetaSumme}};
    for (const auto &b : bound)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, b.id)))
            edit->AttachToItem(b.value, this);
    for (CWerte *v : {static_cast<CWerte *>(&a.m_Dh), static_cast<CWerte *>(&a.m_Weite2),
                      static_cast<CWerte *>(&a.m_TLein), static_cast<CWerte *>(&a.m_RelFeuchte),
                      static_cast<CWerte *>(&a.m_ZetaSumme)})
        AddValue(v);
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty())
        FillComboFromStrings(kShape, 196, 198);
    ExchangeValues(false);
    OnShapeChanged();
    // an opening left with errors shows its first faulty field at once
    CheckBeforeLeave();
    return result;
}

bool CDlgAbgasABL::UpdateData(bool save) {
    CAbgasAbluft &a = GetCopy();
    if (save) {
        if (m_pShape->currentIndex() >= 0)
            a.m_QForm.SetValue(static_cast<short>(m_pShape->currentIndex()));
    } else {
        const int shape = a.m_QForm.GetValue();
        m_pShape->setCurrentIndex(shape < 0 ? 0 : (shape > 2 ? 2 : shape));
        if (QWidget *flow = GetDlgItem(this, kVolumeFlow))
            SetWindowText(flow, m_strVolumenstrom);
    }
    return true;
}

void CDlgAbgasABL::OnShapeChanged() {
    ExchangeValues(true);
    CAbgasAbluft &a = GetCopy();
    const int shape = a.m_QForm.GetValue();
    const bool second =
        ShowWidthRows(this, {kWidth1, kWidth1Label, kWidth1Unit, kWidth2, kWidth2Label, kWidth2Unit}, shape);
    // one edit, two values: the diameter of a round opening, else the first width
    CWDouble *first = shape <= 0 ? &a.m_Dh : &a.m_Weite1;
    for (CWerte *v : {static_cast<CWerte *>(&a.m_Dh), static_cast<CWerte *>(&a.m_Weite1),
                      static_cast<CWerte *>(&a.m_Weite2)})
        RemoveValue(v);
    AddValue(first);
    if (second)
        AddValue(&a.m_Weite2);
    else
        std::erase(m_ErrorList, kWidth2);
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kWidth1))) {
        edit->SetValue(first);
        edit->setModified(false);
    }
    ExchangeValues(false);
}

void CDlgAbgasABL::CloseWithResult() {
    ExchangeValues(true);
    CAbgasAbluft &a = GetCopy();
    int status = CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK;
    if (a.m_Zeta.GetOwnerStatus() == VRQ_FEHLER)
        status = VRQ_FEHLER;
    a.SetOwnerStatus(status);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

void CDlgAbgasABL::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
