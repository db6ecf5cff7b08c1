/*
 * Shows and edits the geometry of a combustion-air duct above the fitting rows inherited from
 * CDlgZeta, which work on the duct's own fitting list. The constructor lays out the fields,
 * OnInitDialog ties them to the duct's values, and OnShape decides whether the diameter or a side
 * length stands behind the shared size field. A change of shape or roughness first stores the
 * fields, then changes the value or the binding, then reloads them. m_bInit holds this exchange
 * back during the set-up, when the fields do not yet show the duct's data.
 */
#include "pages/CDlgVLuftLeitung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <algorithm>

#include "appliances/CVerbLuft.h"
#include "dbdialogs/CDlgRauhAus.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kGroupDuct = 1272,
    kGroupGeometry = 1273,
    kLength = 1127,
    kVLuftShape = 1249,
    kSizeLabel = 1250,
    kSize = 1251,
    kSizeUnit = 1252,
    kSide2Label = 1253,
    kSide2 = 1254,
    kSide2Unit = 1255,
    kRoughness = 1256,
    kVLuftLeitungTemperature = 1258,
    kVLuftLeitungZetaSum = 1260,
    kVLuftLeitungGroupRows = 1264,
    kVLuftLeitungPicture = 1641,
};
constexpr UINT kVLuftLeitungHelpContext = 181;

// A mask or title of zero means that the opener set none; 193 and 233 then take their place.
CDlgZeta::Settings DuctSettings(const ::CDlgVLuftLeitung &data) {
    CDlgZeta::Settings s;
    s.mask = data.m_nMaske != 0 ? data.m_nMaske : 193;
    s.kind = data.m_nTitel != 0 ? data.m_nTitel : 233;
    return s;
}

// Null when the owner is no CVerbLuft; OnInitDialog then leaves the geometry fields unbound and
// OnShape does nothing.
CVerbLuft *DuctOf(::CDlgVLuftLeitung &data) {
    return dynamic_cast<CVerbLuft *>(data.m_pOwner);
}

// The owner has to implement IVerbLuft: its fitting list is needed for the base-class constructor,
// before a member of this page is set.
CZeta &ZetaOf(::CDlgVLuftLeitung &data) {
    auto *duct = dynamic_cast<IVerbLuft *>(data.m_pOwner);
    return duct->m_Zeta;
}

} // namespace

CDlgVLuftLeitung::CDlgVLuftLeitung(Data &data)
    : CDlgZeta(kTemplateDuct, data.m_pOwner, ZetaOf(data), DuctSettings(data)), m_pDuct(DuctOf(data)) {
    m_nHelpContext = kVLuftLeitungHelpContext;
    for (int id : {kGroupDuct, kGroupGeometry})
        AddBlueTextId(id);
    auto *page = new QGridLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *duct = nullptr;
    QGroupBox *frame = MakeGroup(this, kGroupDuct, "Verbrennungsluftleitung", &duct);
    QGridLayout *geo = nullptr;
    QGroupBox *geometry = MakeGroup(frame, kGroupGeometry, "Geometrie", &geo);
    AddFieldRow(geo, 0, 0, "&gestreckte Länge", kLength, 1262).unit->setText(Qt8("m"));
    QLabel *shapeLabel = MakeStatic(geometry, 0, Qt8("&Querschnittsform"));
    geo->addWidget(shapeLabel, 1, 0);
    auto *shape = new QComboBox(geometry);
    shapeLabel->setBuddy(shape);
    SetDlgCtrlID(shape, kVLuftShape);
    geo->addWidget(shape, 1, 1, 1, 2);
    FieldRow size = AddFieldRow(geo, 2, kSizeLabel, "&Durchmesser", kSize, kSizeUnit);
    size.unit->setText(Qt8("m"));
    FieldRow side2 = AddFieldRow(geo, 3, kSide2Label, "lichte Weite &2", kSide2, kSide2Unit);
    side2.unit->setText(Qt8("m"));
    for (QWidget *w : {static_cast<QWidget *>(side2.label), static_cast<QWidget *>(side2.edit),
                       static_cast<QWidget *>(side2.unit)})
        w->hide();
    AddFieldRow(geo, 4, 0, "&mittlere Rauhigkeit", kRoughness, 1257).unit->setText(Qt8("m"));
    AddFieldRow(geo, 5, 1781, "Zu&lufttemperatur", kVLuftLeitungTemperature, 1259).unit->setText(Qt8("°C"));
    FieldRow sum = AddFieldRow(geo, 6, 0, "Summe Zeta", kVLuftLeitungZetaSum, -1);
    sum.edit->setReadOnly(true);
    duct->addWidget(geometry, 0, 0);
    // as large as the geometry pages' drawings, so that its captions stay readable
    duct->addWidget(MakePictureFrame(frame, kVLuftLeitungPicture, QSize(200, 150), QSize(180, 135)), 0, 1,
                    Qt::AlignTop);
    duct->setColumnStretch(0, 1);
    page->addWidget(frame, 0, 0, 1, 2);
    BuildFittingControls(page, 1);
    // activated fires for a choice by the user, not for setCurrentIndex. The message carries the
    // control id in the low word and the notification in the high word, as WindowProc takes it
    // apart.
    QObject::connect(shape, &QComboBox::activated, this, [this](int) {
        SendMessage(this, WM_COMMAND,
                    static_cast<WPARAM>(kVLuftShape | (static_cast<int>(CBN_SELCHANGE) << 16)), 0);
    });
    // the opener names the arrangement's picture; the room's duct keeps its own
    const long picture = data.m_nBild > 0 ? data.m_nBild : m_pDuct ? m_pDuct->m_nBildNr : 0;
    if (picture > 0)
        SetPicture(kVLuftLeitungPicture, picture);
}

bool CDlgVLuftLeitung::OnInitDialog() {
    const bool result = CDlgZeta::OnInitDialog();
    if (!m_pDuct)
        return result;
    CVerbLuft &d = *m_pDuct;
    m_bInit = true;
    struct Bound {
        int id;
        CWerte *value;
    } const bound[] = {{kLength, &d.m_Laenge},
                       {kSize, &d.m_Durchmesser},
                       {kSide2, &d.m_Weite2},
                       {kRoughness, &d.m_Rauigkeit},
                       {kVLuftLeitungTemperature, &d.m_TL},
                       {kVLuftLeitungZetaSum, &d.m_ZetaSum}};
    for (const Bound &b : bound)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, b.id)))
            edit->AttachToItem(b.value, this);
    if (auto *sum = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kVLuftLeitungZetaSum)))
        sum->SetReadOnlyState(true);
    // The side lengths are left out here because OnShape, called below, registers the sizes that
    // the shape needs.
    for (CWerte *v : {static_cast<CWerte *>(&d.m_Laenge), static_cast<CWerte *>(&d.m_Durchmesser),
                      static_cast<CWerte *>(&d.m_Rauigkeit), static_cast<CWerte *>(&d.m_TL),
                      static_cast<CWerte *>(&d.m_ZetaSum)})
        AddValue(v);
    // the same three shapes in every language
    FillComboFromStrings(kVLuftShape, 196, 198);
    // A stored shape outside the three entries is pulled to the nearest one: 3 selects entry 2.
    if (auto *shape = dynamic_cast<QComboBox *>(GetDlgItem(this, kVLuftShape)))
        shape->setCurrentIndex(std::clamp<int>(d.m_QForm.GetValue(), 0, 2));
    if (auto *rows = dynamic_cast<QGroupBox *>(GetDlgItem(this, kVLuftLeitungGroupRows))) {
        rows->setFlat(false);
        rows->setTitle(Qt8("Wi&derstände"));
        rows->show();
    }
    // Runs with m_bInit still set, so it binds and registers the sizes without storing the fields,
    // which have not been loaded; the exchange below loads them.
    OnShape();
    m_bInit = false;
    ExchangeValues(false);
    return result;
}

void CDlgVLuftLeitung::OnShape() {
    auto *shape = dynamic_cast<QComboBox *>(GetDlgItem(this, kVLuftShape));
    if (!m_pDuct || !shape)
        return;
    CVerbLuft &d = *m_pDuct;
    // What was typed must reach the value it belongs to before the field is given to another one.
    if (!m_bInit)
        ExchangeValues(true);
    // An empty selection (-1) counts as 0, the round shape.
    const int kind = std::max(0, shape->currentIndex());
    d.m_QForm.SetValue(static_cast<short>(kind));
    SetWindowText(GetDlgItem(this, kSizeLabel), LoadStringId(kind == 0 ? 8u : kind == 1 ? 9u : 10u));
    for (int id : {kSide2Label, kSide2, kSide2Unit})
        GetDlgItem(this, id)->setVisible(kind == 2);
    if (kind == 2)
        SetWindowText(GetDlgItem(this, kSide2Label), LoadStringId(11));
    // All three sizes leave the list first, so that none of the old shape stays registered: a
    // square (1) ends with m_Weite1 alone, a rectangle (2) with both sides.
    for (CWerte *v : {static_cast<CWerte *>(&d.m_Durchmesser), static_cast<CWerte *>(&d.m_Weite1),
                      static_cast<CWerte *>(&d.m_Weite2)})
        RemoveValue(v);
    CWerte *first = kind == 0 ? static_cast<CWerte *>(&d.m_Durchmesser) : &d.m_Weite1;
    AddValue(first);
    if (kind == 2)
        AddValue(&d.m_Weite2);
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kSize))) {
        edit->SetValue(first);
        edit->setModified(false);
    }
    if (!m_bInit)
        ExchangeValues(false);
}

LRESULT CDlgVLuftLeitung::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && static_cast<int>(wParam >> 16) == CBN_SELCHANGE &&
        static_cast<int>(wParam & 0xFFFF) == kVLuftShape) {
        OnShape();
        return 1;
    }
    if (message == WM_VRQ_SELECTION && m_pDuct && ValueOf(lParam) == &m_pDuct->m_Rauigkeit) {
        CDlgRauhAus dlg(this);
        if (dlg.DoModal() == 1) {
            // Other pending entries are stored before the roughness is set; the reload after it
            // would otherwise overwrite them.
            ExchangeValues(true);
            m_pDuct->m_Rauigkeit.SetValue(dlg.m_dRauhigkeit);
            ExchangeValues(false);
        }
        return 1;
    }
    return CDlgZeta::WindowProc(message, wParam, lParam);
}

void CDlgVLuftLeitung::showEvent(QShowEvent *e) {
    CDlgZeta::showEvent(e);
    if (!m_bInit)
        ExchangeValues(false);
}

// The fields are stored before the base class handles the hiding, so what was typed is in the duct
// when the page disappears; showEvent loads them again.
void CDlgVLuftLeitung::hideEvent(QHideEvent *e) {
    if (!m_bInit)
        ExchangeValues(true);
    CDlgZeta::hideEvent(e);
}

// With a host the page does not close itself: the host is told code 2 and which page it is.
// Standing alone, the dialog ends with 2.
void CDlgVLuftLeitung::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
