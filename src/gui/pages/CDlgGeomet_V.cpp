#include "pages/CDlgGeomet_V.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/CRohr.h"
#include "pages/PageLayout.h"
#include "platform/ui/UiHooks.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQBitmapButton.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kGroupOffset = 1480,
    kFirstMode = 1693,  // + mode 0, 1, 2
    kFirstGiven = 1507, // + 0 alpha, 1 v, 2 l, 3 h
    kFirstValue = 1218, // + 0 alpha, 1 v, 2 l, 3 h
    kDetermine = 1614,
    kHint = 1744,
    kGeometVL = 1036,
    kGeometVH = 1037,
    kGeometVInnerShape = 1073,
    kGeometVShaftShape = 1074,
};
constexpr UINT kZetaPage = 442, kZetaPageEintritt = 445;

CWDouble &OffsetValue(CRohr &s, int i) {
    CWDouble *values[4] = {&s.m_VersatzWinkel, &s.m_VersatzV, &s.m_VersatzL, &s.m_VersatzH};
    return *values[i];
}

void SetReadOnly(QWidget *page, int id, bool readOnly) {
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(page, id)))
        edit->SetReadOnlyState(readOnly);
}

} // namespace

CDlgGeomet_V::CDlgGeomet_V(Data &data) : CDlgGeomet(kTemplateId, data.m_pOwner, 52, 53) {
    AddBlueTextId(kGroupOffset);
    BuildOffsetGroup();
}

CDlgGeomet_V::~CDlgGeomet_V() = default;

void CDlgGeomet_V::BuildOffsetGroup() {
    QWidget *frame = GetDlgItem(this, 1310);
    QGridLayout *grid = nullptr;
    QGroupBox *box = MakeGroup(frame, kGroupOffset, "Versatz", &grid);
    grid->setContentsMargins(6, 2, 6, 3);
    grid->setVerticalSpacing(2);
    auto *modes = new QVBoxLayout;
    modes->setSpacing(2);
    const char *modeTexts[3] = {"kein Versatz", "Versatz, Höhe vorgegeben", "Versatz, Länge vorgegeben"};
    for (int i = 0; i < 3; ++i) {
        m_pMode[i] = new QRadioButton(Qt8(modeTexts[i]), box);
        SetDlgCtrlID(m_pMode[i], kFirstMode + i);
        modes->addWidget(m_pMode[i]);
        connect(m_pMode[i], &QRadioButton::clicked, this, [this](bool) { OnModeChanged(); });
    }
    modes->addStretch();
    m_pDetermine = new QPushButton(Qt8("&Ermitteln"), box);
    SetDlgCtrlID(m_pDetermine, kDetermine);
    modes->addWidget(m_pDetermine, 0, Qt::AlignLeft);
    connect(m_pDetermine, &QPushButton::clicked, this, [this](bool) { OnDetermine(); });
    grid->addLayout(modes, 0, 0);
    grid->setColumnMinimumWidth(1, 8);

    auto *values = new QGridLayout;
    values->setVerticalSpacing(2);
    values->setHorizontalSpacing(4);
    grid->addLayout(values, 0, 2, Qt::AlignTop);
    const char *givenTexts[4] = {"Winkel (Alpha)", "v", "l", "h"};
    for (int i = 0; i < 4; ++i) {
        m_pGiven[i] = new QCheckBox(Qt8(givenTexts[i]), box);
        SetDlgCtrlID(m_pGiven[i], kFirstGiven + i);
        values->addWidget(m_pGiven[i], i, 0);
        auto *edit = new CParsedEdit(box);
        SetDlgCtrlID(edit, kFirstValue + i);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.000*")) + 8);
        edit->setAlignment(Qt::AlignRight);
        values->addWidget(edit, i, 1);
        values->addWidget(MakeStatic(box, 0, Qt8(i == 0 ? "°" : "m")), i, 2);
        connect(m_pGiven[i], &QCheckBox::clicked, this, [this, i](bool) { OnGivenClicked(i + 1); });
    }
    grid->setColumnStretch(3, 1);
    m_pFrameColumn->addWidget(box);

    // the hint why length and height differ, beside them
    auto *hint = new CVRQBitmapButton(frame);
    SetDlgCtrlID(hint, kHint);
    hint->setText(QStringLiteral("IDB_HINWEIS_"));
    hint->SetBitmaps(
        LoadButtonBitmap(QStringLiteral("IDB_HINWEIS_U")), LoadButtonBitmap(QStringLiteral("IDB_HINWEIS_D")),
        LoadButtonBitmap(QStringLiteral("IDB_HINWEIS_F")), LoadButtonBitmap(QStringLiteral("IDB_HINWEIS_X")));
    hint->setFixedSize(22, 20);
    hint->hide();
    m_pLengthGrid->addWidget(hint, 1, 3);
    m_pHint = hint;
    connect(hint, &QAbstractButton::clicked, this, [this](bool) { OnHint(); });
}

bool CDlgGeomet_V::OnInitDialog() {
    const bool result = CDlgGeomet::OnInitDialog();
    CRohr &s = Section();
    for (int i = 0; i < 4; ++i)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kFirstValue + i))) {
            edit->AttachToItem(&OffsetValue(s, i), this);
            AddValue(&OffsetValue(s, i));
        }
    m_nLastMode = s.m_VersatzModus[::CDlgGeomet_V::kModus];
    UpdateOffsetEnabling();
    ExchangeValues(false);
    UpdateHint();
    OnModeChanged();
    return result;
}

bool CDlgGeomet_V::UpdateData(bool save) {
    const bool result = CDlgGeomet::UpdateData(save);
    int *modus = Section().m_VersatzModus;
    if (save) {
        for (int i = 0; i < 3; ++i)
            if (m_pMode[i]->isChecked())
                modus[::CDlgGeomet_V::kModus] = i;
        for (int i = 0; i < 4; ++i)
            modus[::CDlgGeomet_V::kAlphaGiven + i] = m_pGiven[i]->isChecked() ? 1 : 0;
    } else {
        const int mode = modus[::CDlgGeomet_V::kModus];
        for (int i = 0; i < 3; ++i)
            m_pMode[i]->setChecked(i == mode);
        for (int i = 0; i < 4; ++i)
            m_pGiven[i]->setChecked(modus[::CDlgGeomet_V::kAlphaGiven + i] != 0);
    }
    return result;
}

void CDlgGeomet_V::UpdateOffsetEnabling() {
    if (Section().m_VersatzModus[::CDlgGeomet_V::kModus] == 0)
        return;
    for (int i = 0; i < 4; ++i)
        if (QWidget *edit = GetDlgItem(this, kFirstValue + i))
            edit->setEnabled(m_pGiven[i]->isChecked());
}

void CDlgGeomet_V::OnModeChanged() {
    ExchangeValues(true);
    CRohr &s = Section();
    const int mode = s.m_VersatzModus[::CDlgGeomet_V::kModus];
    const bool offset = mode != 0;
    m_pDetermine->setEnabled(offset);
    for (QCheckBox *box : m_pGiven)
        box->setEnabled(offset);
    if (offset) {
        UpdateOffsetEnabling();
    } else {
        for (int i = 0; i < 4; ++i)
            if (QWidget *edit = GetDlgItem(this, kFirstValue + i))
                edit->setEnabled(false);
    }
    if (!offset && m_nLastMode != 0) {
        ::CDlgGeomet_V::RemoveOffset(s, m_nLastMode);
        ExchangeValues(false);
        UpdateHint();
        FocusShapeList();
    }
    m_nLastMode = mode;
    SetReadOnly(this, kGeometVL, mode == 1);
    SetReadOnly(this, kGeometVH, mode == 2);
}

void CDlgGeomet_V::OnGivenClicked(int which) {
    ExchangeValues(true);
    UpdateOffsetEnabling();
    CRohr &s = Section();
    OffsetValue(s, which - 1).SetValue(0.0);
    ExchangeValues(false);
    if (m_pGiven[which - 1]->isChecked())
        if (QWidget *edit = GetDlgItem(this, kFirstValue + which - 1))
            edit->setFocus();
}

void CDlgGeomet_V::OnDetermine() {
    ExchangeValues(true);
    CRohr &s = Section();
    if (::CDlgGeomet_V::SolveOffset(s))
        ::CDlgGeomet_V::PutOffsetBends(s);
    ExchangeValues(false);
    UpdateHint();
    // the fittings pages show the bend
    if (m_pHost) {
        SendMessage(m_pHost, WM_VRQ_REFRESHZETA, 0, static_cast<LPARAM>(kZetaPage));
        SendMessage(m_pHost, WM_VRQ_REFRESHZETA, 0, static_cast<LPARAM>(kZetaPageEintritt));
    }
    FocusShapeList();
}

void CDlgGeomet_V::OnHint() {
    AfxMessageBox(10891, MB_OK);
    if (QWidget *h = GetDlgItem(this, kGeometVH))
        h->setFocus();
}

void CDlgGeomet_V::UpdateHint() {
    const CRohr &s = Section();
    m_pHint->setVisible(s.m_L.GetValue() != s.m_H.GetValue());
}

void CDlgGeomet_V::FocusShapeList() {
    if (QWidget *list = GetDlgItem(this, Section().m_Bauart == 0 ? kGeometVInnerShape : kGeometVShaftShape))
        list->setFocus();
}

LRESULT CDlgGeomet_V::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CRohr &s = Section();
    if (message == WM_VRQ_VALUEEDITED) {
        const LRESULT result = CDlgGeomet::WindowProc(message, wParam, lParam);
        CWerte *value = ValueOf(lParam);
        if (value == &s.m_L || value == &s.m_H) {
            UpdateHint();
            return 1;
        }
        return result;
    }
    if (message == WM_VRQ_PROPOSAL && ValueOf(lParam) == &s.m_H)
        m_pHint->hide();
    return CDlgGeomet::WindowProc(message, wParam, lParam);
}

} // namespace orvui
