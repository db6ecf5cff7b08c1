#include "pages/CDlgWrzKennlinien.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "appliances/CWRZKennlinie.h"
#include "diagrams/CWndDiagKennlinie_PW.h"
#include "diagrams/CWndDiagKennlinie_TW.h"
#include "pages/CDlgWaerme.h"
#include "pages/PageLayout.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

constexpr UINT kWrzKennlinienHelpContext = 136;

enum : int {
    kGroupTemperature = 1310,
    kGroupDraught = 1311,
    kGroupCurve = 1312,
    kGroupLegend = 1313,
    kEN = 1609,
    kFree = 1610,
    kLegendFull = 1611,
    kLegendPart = 1612,
    kLegendIdle = 1613,
    kDiagramTW = 1544,
    kDiagramPW = 1545,
};

// The edits of a row (state 0 idle, 1 full load, 2 part load, 3 setting value): three
// temperature coefficients without and three with steady state, five of the draught.
constexpr int kRowEdits[4][11] = {
    {1218, 1219, 1220, 1232, 1233, 1234, 1224, 1225, 1226, 1230, 1285},
    {1221, 1222, 1223, 1235, 1236, 1237, 1227, 1228, 1229, 1231, 1282},
    {1262, 1263, 1264, 1268, 1269, 1270, 1274, 1275, 1276, 1277, 1283},
    {1265, 1266, 1267, 1271, 1272, 1273, 1278, 1279, 1280, 1281, 1284},
};
constexpr const char *kRowLabels[4] = {
    "außer Betrieb :", "in Betrieb Vollast :", "in Betrieb Teillast :", "in Betrieb Einstellwert :"};

CParsedEdit *MakeEdit(QWidget *parent, int id) {
    auto *edit = new CParsedEdit(parent);
    SetDlgCtrlID(edit, id);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00.00*")) + 6);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The row labels never cut.
void FitFirstColumn(QGridLayout *grid) {
    int width = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QLayoutItem *item = grid->itemAtPosition(r, 0); item && item->widget())
            width = std::max(width, item->widget()->sizeHint().width());
    grid->setColumnMinimumWidth(0, width);
}

} // namespace

CDlgWrzKennlinien::CDlgWrzKennlinien(Data &data)
    : COrvDialog(kTemplateId, nullptr, &data.m_Kennlinie, 0), m_Data(data) {
    m_nHelpContext = kWrzKennlinienHelpContext;
    for (int id : {kGroupTemperature, kGroupDraught, kGroupCurve, kGroupLegend})
        AddBlueTextId(id);
    BuildControls();
    // the heat-generator page's window is made first; the two pages know each other
    if (CDlgWaerme *main = CDlgWaerme::WindowOf(data.m_pMainPage)) {
        m_pNotify = main;
        main->m_pKurven = this;
    }
}

CDlgWrzKennlinien::~CDlgWrzKennlinien() {
    if (m_pNotify && m_pNotify->m_pKurven == this)
        m_pNotify->m_pKurven = nullptr;
}

void CDlgWrzKennlinien::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(3);

    auto *top = new QHBoxLayout;
    QGridLayout *grid = nullptr;
    QGroupBox *curve = MakeGroup(this, kGroupCurve, "Kennlinie", &grid);
    m_pEN = new QRadioButton(Qt8("nach EN 13384/2"), curve);
    SetDlgCtrlID(m_pEN, kEN);
    m_pFree = new QRadioButton(Qt8("frei eingebbar"), curve);
    SetDlgCtrlID(m_pFree, kFree);
    grid->addWidget(m_pEN, 0, 0);
    grid->addWidget(m_pFree, 1, 0);
    top->addWidget(curve);
    QGroupBox *legend = MakeGroup(this, kGroupLegend, "Legende", &grid);
    // room below each text for its coloured line
    const struct {
        int id;
        const char *text;
    } legends[] = {
        {kLegendFull, "Volllast/Einstellwert"}, {kLegendPart, "Teillast"}, {kLegendIdle, "außer Betrieb"}};
    int column = 0;
    for (const auto &l : legends) {
        QLabel *label = MakeStatic(legend, l.id, Qt8(l.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(label, 0, column++);
    }
    grid->setRowMinimumHeight(1, 10);
    grid->setColumnStretch(3, 1);
    top->addWidget(legend, 1);
    page->addLayout(top);

    // the coefficient grids: temperature (without and with steady state) and draught
    QGroupBox *temperature = MakeGroup(this, kGroupTemperature, "Abgastemperatur", &grid);
    grid->addWidget(MakeStatic(temperature, 1377, Qt8("Betriebsart")), 0, 0);
    grid->addWidget(MakeStatic(temperature, 1378, Qt8("OHNE Beharrung")), 0, 1, 1, 3, Qt::AlignCenter);
    grid->addWidget(MakeStatic(temperature, 1379, Qt8("MIT Beharrung")), 0, 4, 1, 3, Qt::AlignCenter);
    const char *heads[6] = {"y0 °C", "y1 °C", "y2", "y0 °C", "y1 °C", "y2"};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(MakeStatic(temperature, 0, Qt8(heads[c])), 1, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(MakeStatic(temperature, 1381 + r, Qt8(kRowLabels[r])), r + 2, 0);
        for (int c = 0; c < 6; ++c)
            grid->addWidget(MakeEdit(temperature, kRowEdits[r][c]), r + 2, c + 1);
    }
    grid->setColumnStretch(7, 1);
    grid->setVerticalSpacing(1);
    FitFirstColumn(grid);
    page->addWidget(temperature);
    QGroupBox *draught = MakeGroup(this, kGroupDraught, "Förderdruck", &grid);
    grid->addWidget(MakeStatic(draught, 1380, Qt8("Betriebsart")), 0, 0);
    for (int c = 0; c < 5; ++c)
        grid->addWidget(MakeStatic(draught, 0, QStringLiteral("b%1 Pa").arg(c)), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(MakeStatic(draught, 1385 + r, Qt8(kRowLabels[r])), r + 1, 0);
        for (int c = 0; c < 5; ++c)
            grid->addWidget(MakeEdit(draught, kRowEdits[r][6 + c]), r + 1, c + 1);
    }
    grid->setColumnStretch(6, 1);
    grid->setVerticalSpacing(1);
    FitFirstColumn(grid);
    page->addWidget(draught);

    // the diagrams take the places of their statics (the page lays them out at once)
    auto *diagrams = new QHBoxLayout;
    m_pDiagTW = new CWndDiagKennlinie_TW(this);
    m_pDiagPW = new CWndDiagKennlinie_PW(this);
    SetDlgCtrlID(m_pDiagTW, kDiagramTW);
    SetDlgCtrlID(m_pDiagPW, kDiagramPW);
    for (CVRQDiagramm *d : {static_cast<CVRQDiagramm *>(m_pDiagTW), static_cast<CVRQDiagramm *>(m_pDiagPW)}) {
        d->m_nFontSize = 75;
        d->setMinimumSize(160, 100);
        d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        diagrams->addWidget(d);
    }
    page->addLayout(diagrams, 1);

    connect(m_pEN, &QRadioButton::clicked, this, [this] {
        m_bFree = 0;
        Notify(1);
    });
    connect(m_pFree, &QRadioButton::clicked, this, [this] {
        m_bFree = 1;
        Notify(2);
        if (QWidget *first = GetDlgItem(this, 1218))
            first->setFocus();
    });
}

bool CDlgWrzKennlinien::OnInitDialog() {
    // 1. the diagrams draw the heat-generator page's working copy
    if (m_pNotify) {
        m_pDiagTW->m_pWaerme = &m_pNotify->GetWaerme();
        m_pDiagPW->m_pWaerme = &m_pNotify->GetWaerme();
    } else if (m_Data.m_pWaerme) {
        m_pDiagTW->m_pWaerme = m_Data.m_pWaerme;
        m_pDiagPW->m_pWaerme = m_Data.m_pWaerme;
    }
    // 2.
    const bool result = COrvDialog::OnInitDialog();
    // 3. the 44 coefficients of the page's copy
    CWRZKennlinie &k = Curves();
    for (int s = 0; s < CWRZKennlinie::kAnzahlSaetze; ++s)
        for (int i = 0; i < CWRZKennlinieFaktoren::kAnzahlWerte; ++i) {
            CWDouble &v = k.GetSatz(s).Wert(i);
            if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, v.GetControlId()))) {
                edit->AttachToItem(&v, this);
                AddValue(&v);
            }
        }
    // 4. the state the heat-generator page decided while this page did not exist yet
    if (m_pNotify) {
        const CWaerme &w = m_pNotify->GetWaerme();
        m_bFree = w.m_KennlinienModus.GetValue() != 0;
        m_bTeillast = w.m_Teillast.GetValue();
        m_bEinstellwert = w.m_Einstellwert.GetValue();
        LoadCurves(w.m_Kennlinie, m_bFree, m_bTeillast, m_bEinstellwert);
    } else {
        LoadCurves(k, m_bFree, m_bTeillast, m_bEinstellwert);
    }
    // 6.
    return CheckBeforeLeave() && result;
}

bool CDlgWrzKennlinien::UpdateData(bool save) {
    if (save) {
        m_bFree = m_pFree->isChecked() ? 1 : 0;
    } else {
        m_pEN->setChecked(m_bFree == 0);
        m_pFree->setChecked(m_bFree != 0);
    }
    return true;
}

void CDlgWrzKennlinien::LoadCurves(const CWRZKennlinie &curves, int free, int partLoad, int settingValue) {
    CWRZKennlinie &k = Curves();
    if (&curves != &k)
        k.CopyFrom(curves);
    m_bFree = free;
    m_bTeillast = partLoad;
    m_bEinstellwert = settingValue;
    for (int r = 0; r < 4; ++r)
        for (int id : kRowEdits[r]) {
            if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, id))) {
                edit->SetReadOnlyState(free == 0);
                const bool shown = r < 2 || (r == 2 && partLoad) || (r == 3 && settingValue);
                edit->setVisible(shown);
            }
        }
    ExchangeValues(false);
    if (m_pDiagTW)
        m_pDiagTW->update();
    if (m_pDiagPW)
        m_pDiagPW->update();
}

void CDlgWrzKennlinien::SetCurveSource(bool en) {
    m_bFree = en ? 0 : 1;
    m_pEN->setEnabled(en);
    UpdateData(false);
    Notify(en ? 1 : 2);
    if (!en)
        if (QWidget *first = GetDlgItem(this, 1218))
            first->setFocus();
}

void CDlgWrzKennlinien::Notify(int code) {
    if (m_pNotify)
        m_pNotify->OnObjectNotify(static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(this));
}

LRESULT CDlgWrzKennlinien::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_VALUEEDITED) {
        const LRESULT r = COrvDialog::WindowProc(message, wParam, lParam);
        Notify(0);
        if (m_pDiagTW)
            m_pDiagTW->update();
        if (m_pDiagPW)
            m_pDiagPW->update();
        return r;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

bool CDlgWrzKennlinien::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background,
                                          bool &hasText, bool &hasBackground) {
    const int id = GetDlgCtrlID(control);
    if (id >= 1377 && id <= 1388) {
        text = RGB(0, 128, 0);
        hasText = true;
        hasBackground = false;
        return true;
    }
    return COrvDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

void CDlgWrzKennlinien::paintEvent(QPaintEvent *e) {
    COrvDialog::paintEvent(e);
    QWidget *idle = GetDlgItem(this, kLegendIdle);
    if (!idle)
        return;
    QPainter p(this);
    const struct {
        int id;
        QColor colour;
    } lines[] = {
        {kLegendFull, QColor(0, 0, 255)}, {kLegendPart, QColor(255, 0, 0)}, {kLegendIdle, QColor(0, 128, 0)}};
    for (const auto &l : lines) {
        QWidget *w = GetDlgItem(this, l.id);
        if (!w || !w->isVisible())
            continue;
        const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
        const int y = r.bottom() + r.height() / 2;
        p.setPen(QPen(l.colour, 2));
        p.drawLine(r.left(), y, r.left() + idle->width(), y);
    }
}

} // namespace orvui
