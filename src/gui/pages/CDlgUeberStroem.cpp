/*
 * Edits the shape, the widths and the zeta value of an opening. The values live in the opening
 * that owns the page's data, and the page reaches them through GetOpening. OnInitDialog ties the
 * edits to them, and after that ExchangeValues carries them both ways. The chosen shape decides
 * whether the second width is shown and takes part in that exchange.
 */
#include "pages/CDlgUeberStroem.h"

#include <QVBoxLayout>

#include "components/CUeberStroem.h"
#include "pages/PageLayout.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

// OnInitDialog finds the edits by the id each value reports, so the ids of the edits have to match
// those of the opening's values.
enum : int {
    kUeberStroemGroup = 1469,
    kUeberStroemShape = 1724,
    kUeberStroemShapeLabel = 1725,
    kUeberStroemWidth1 = 1726,
    kUeberStroemWidth1Label = 1078,
    kUeberStroemWidth1Unit = 1727,
    kUeberStroemWidth2 = 1194,
    kUeberStroemWidth2Label = 1079,
    kUeberStroemWidth2Unit = 1190,
    kZeta = 1195,
};
constexpr UINT kUeberStroemHelpContext = 257;

} // namespace

CDlgUeberStroem::CDlgUeberStroem(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.m_pOwner, 0), m_Data(data) {
    AddBlueTextId(kUeberStroemGroup);
    m_nHelpContext = kUeberStroemHelpContext;
    BuildControls();
}

CDlgUeberStroem::~CDlgUeberStroem() = default;

// The owner has to be a CUeberStroem, as the result of the cast is dereferenced directly.
CUeberStroem &CDlgUeberStroem::GetOpening() const {
    return *dynamic_cast<CUeberStroem *>(m_Data.m_pOwner);
}

void CDlgUeberStroem::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kUeberStroemGroup, "Überströmöffnung", &grid);
    m_pShape = AddShapeRow(group, grid, 0, kUeberStroemShapeLabel, kUeberStroemShape);
    AddFieldRow(grid, 1, kUeberStroemWidth1Label, "&Durchmesser", kUeberStroemWidth1, kUeberStroemWidth1Unit);
    // The row starts hidden; OnShapeChanged shows it once the shape is known to need a second
    // width.
    FieldRow r = AddFieldRow(grid, 2, kUeberStroemWidth2Label, "lichte Weite &2", kUeberStroemWidth2,
                             kUeberStroemWidth2Unit);
    for (QWidget *w :
         {static_cast<QWidget *>(r.label), static_cast<QWidget *>(r.edit), static_cast<QWidget *>(r.unit)})
        w->hide();
    AddFieldRow(grid, 3, 0, "&Zeta-Wert", kZeta, -1);
    grid->setColumnStretch(3, 1);
    page->addWidget(group);
    page->addStretch();
    connect(m_pShape, &QComboBox::activated, this, [this](int) { OnShapeChanged(); });
}

bool CDlgUeberStroem::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    m_bInit = true;
    CUeberStroem &u = GetOpening();
    m_pShape->AttachToItem(&u.m_QForm, this, 0, true, 0, 0, true);
    for (CWerte *v :
         {static_cast<CWerte *>(&u.m_Lw1), static_cast<CWerte *>(&u.m_Lw2), static_cast<CWerte *>(&u.m_Zeta)})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, v->GetControlId())))
            edit->AttachToItem(v, this);
    AddValue(&u.m_Lw1);
    AddValue(&u.m_Lw2);
    AddValue(&u.m_Zeta);
    // The box must show the stored shape before OnShapeChanged runs, because that begins by saving
    // the controls into the opening.
    UpdateData(false);
    OnShapeChanged();
    m_bInit = false;
    ExchangeValues(false);
    return result;
}

bool CDlgUeberStroem::UpdateData(bool save) {
    CUeberStroem &u = GetOpening();
    if (save) {
        if (m_pShape->currentIndex() >= 0)
            u.m_QForm.SetValue(static_cast<short>(m_pShape->currentIndex()));
    } else {
        // The box shows indexes 0 to 2 only: a stored -1 appears as 0 and a 3 as 2. The stored
        // value itself stays until the next save.
        const int shape = u.m_QForm.GetValue();
        m_pShape->setCurrentIndex(shape < 0 ? 0 : (shape > 2 ? 2 : shape));
    }
    return true;
}

// Saves first, so that the shape read afterwards is the one just chosen and a typed second width
// is kept before its row may vanish.
void CDlgUeberStroem::OnShapeChanged() {
    ExchangeValues(true);
    CUeberStroem &u = GetOpening();
    const int shape = u.m_QForm.GetValue();
    const bool second = ShowWidthRows(this,
                                      {kUeberStroemWidth1, kUeberStroemWidth1Label, kUeberStroemWidth1Unit,
                                       kUeberStroemWidth2, kUeberStroemWidth2Label, kUeberStroemWidth2Unit},
                                      shape);
    // a side that is not shown is neither exchanged nor checked
    RemoveValue(&u.m_Lw2);
    // The removal above keeps the value from being registered twice, as OnInitDialog has already
    // added it. When the row is hidden, its id also leaves the error list, so an earlier error
    // there does not linger.
    if (second)
        AddValue(&u.m_Lw2);
    else
        std::erase(m_ErrorList, kUeberStroemWidth2);
    ExchangeValues(false);
}

// Cancels without saving the fields: a host is asked by message to close the page, otherwise the
// dialog ends with 2.
void CDlgUeberStroem::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
