#include "pages/PInitFSTBerech.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "pages/MakeupSketch.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kFSTGroup = 1665,
    kFSTList = 1764,
    kNoIteration = 1783,
    kFSTBerechInfo = 1784,
    // the row
    kRowText = 1218,
    kRowFirstCombo = 1782,
};
constexpr int kFSTVisibleRows = 6;
constexpr int kFSTRowHeight = 28;
constexpr int kTextX = 4, kTextW = 40;
constexpr int kComboX = 46, kComboW = 64, kComboStep = 68;
constexpr int kFSTRowWidth = kComboX + CDlfFSTNachweis::kColumns * kComboStep;
constexpr COLORREF kInfoBackground = RGB(255, 255, 210);

} // namespace

// --------------------------------------------------------------------------- row

CDlfFSTNachweis::CDlfFSTNachweis() : CListDialog(1550, nullptr) {
    resize(kFSTRowWidth, kFSTRowHeight);
    m_pText = new QLineEdit(this);
    SetDlgCtrlID(m_pText, kRowText);
    m_pText->setReadOnly(true);
    m_pText->setFocusPolicy(Qt::NoFocus);
    m_pText->setGeometry(kTextX, 3, kTextW, kFSTRowHeight - 6);
    for (int c = 0; c < kColumns; ++c) {
        auto *combo = new QComboBox(this);
        SetDlgCtrlID(combo, kRowFirstCombo + c);
        combo->addItems({Qt8("Norm"), Qt8("Aus"), Qt8("-")});
        combo->setGeometry(kComboX + c * kComboStep, 3, kComboW, kFSTRowHeight - 6);
        connect(combo, &QComboBox::activated, this, [this](int) { OnSelChange(); });
        m_Combos[static_cast<size_t>(c)] = combo;
    }
}

void CDlfFSTNachweis::SetRow(const QString &text, const std::array<CWShort *, kColumns> &items) {
    m_Items = items;
    m_pText->setText(text);
    UpdateData(false);
    show();
}

bool CDlfFSTNachweis::UpdateData(bool save) {
    // a row not yet bound to all six modes exchanges nothing
    for (CWShort *item : m_Items)
        if (!item)
            return true;
    for (size_t c = 0; c < m_Items.size(); ++c) {
        QComboBox *combo = m_Combos[c];
        if (save) {
            if (combo->currentIndex() >= 0)
                m_Items[c]->SetValue(combo->currentIndex());
        } else {
            const int v = m_Items[c]->GetValue();
            combo->setCurrentIndex(v >= 0 && v < combo->count() ? v : -1);
        }
    }
    return true;
}

void CDlfFSTNachweis::OnSelChange() {
    UpdateData(true);
}

// --------------------------------------------------------------------------- page

PInitFSTBerech::PInitFSTBerech(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.GetAufBauE(), 0), m_Data(data) {
    AddBlueTextId(kFSTGroup);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group =
        MakeGroup(this, kFSTGroup, "Wie sollen Feuerstätten bei der Berechnung berücksichtigt werden", &grid);
    // two lines of headings over the columns of the rows
    auto *headings = new QWidget(group);
    headings->setFixedSize(kFSTRowWidth + 20, 32);
    const char *top[7] = {"", "Alle", "Einzel", "Alle", "Einzel", "Temperatur-", "max. zul."};
    const char *bottom[7] = {"Bel.",     "Volllast",  "Volllast",  "Teillast",
                             "Teillast", "bedingung", "Unterdruck"};
    // the two-line headings in a smaller face, so that the longest fits its column
    QFont small = headings->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    headings->setFont(small);
    for (int c = 0; c < 7; ++c) {
        const int x = c == 0 ? kTextX : kComboX + (c - 1) * kComboStep;
        const int w = c == 0 ? kTextW : kComboStep;
        MakeStatic(headings, 0, Qt8(top[c]))->setGeometry(x + 2, 0, w, 16);
        MakeStatic(headings, 0, Qt8(bottom[c]))->setGeometry(x + 2, 16, w, 16);
    }
    grid->addWidget(headings, 0, 0, 1, 2);
    m_pList = new CListDlg(group);
    SetDlgCtrlID(m_pList, kFSTList);
    m_pList->m_nVisibleRows = kFSTVisibleRows;
    m_pList->m_bFixedHeight = 1;
    m_pList->setFixedSize(kFSTRowWidth + 24, kFSTVisibleRows * kFSTRowHeight + 4);
    grid->addWidget(m_pList, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    m_pNoIteration = new QCheckBox(Qt8("Berechnung OHNE Iterationen durchführen"), group);
    SetDlgCtrlID(m_pNoIteration, kNoIteration);
    grid->addWidget(m_pNoIteration, 2, 0, 1, 2);
    m_pInfo = MakeStatic(group, kFSTBerechInfo, QString());
    m_pInfo->setWordWrap(true);
    m_pInfo->setAutoFillBackground(true);
    m_pInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pInfo->setMinimumHeight(60);
    grid->addWidget(m_pInfo, 3, 0, Qt::AlignTop);
    m_pSketch = new CMakeupSketch(group, *data.GetAufBauE(), CMakeupSketch::kAppliances);
    // the sketch beside the information below the rows, where the page has room for it
    grid->addWidget(m_pSketch, 3, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
    page->addWidget(group, 1);
    connect(m_pNoIteration, &QCheckBox::clicked, this, [this](bool) { UpdateData(true); });
}

PInitFSTBerech::~PInitFSTBerech() = default;

CAufBauE &PInitFSTBerech::GetCopy() const {
    return *m_Data.GetAufBauE();
}

bool PInitFSTBerech::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    m_pInfo->setText(ToQString(COrvalinDoc::GetInfoText(22)));
    QPalette palette = m_pInfo->palette();
    palette.setColor(QPalette::Window, QColor(GetRValue(kInfoBackground), GetGValue(kInfoBackground),
                                              GetBValue(kInfoBackground)));
    m_pInfo->setPalette(palette);
    UpdateData(false);
    return result;
}

bool PInitFSTBerech::UpdateData(bool save) {
    CAufBauE &a = GetCopy();
    if (save)
        a.m_OhneIteration.SetValue(m_pNoIteration->isChecked() ? 1 : 0);
    else
        m_pNoIteration->setChecked(a.m_OhneIteration.GetValue() != 0);
    return true;
}

bool PInitFSTBerech::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                       bool &hasBackground) {
    if (control == m_pInfo) {
        background = kInfoBackground;
        hasBackground = true;
        return true;
    }
    return COrvDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

void PInitFSTBerech::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    FillRows();
}

void PInitFSTBerech::FillRows() {
    CAufBauE &a = GetCopy();
    m_pList->setEnabled(false);
    m_pList->clear();
    // the column order of the rows
    CBelegTabelle *tables[CDlfFSTNachweis::kColumns] = {&a.m_TabVollAlle,   &a.m_TabVollEinzel,
                                                        &a.m_TabTeilAlle,   &a.m_TabTeilEinzel,
                                                        &a.m_TabTemperatur, &a.m_TabMaxUnterdruck};
    const int occupancies = std::min(a.m_AnzBelegungen.GetValue(), a.GetBelegungen());
    for (int i = 0; i < occupancies; ++i)
        for (int j = 0; j < std::min(a.GetAnzahl(i), a.GetBelegFst()); ++j) {
            std::array<CWShort *, CDlfFSTNachweis::kColumns> items{};
            for (size_t c = 0; c < items.size(); ++c)
                items[c] = tables[c]->Inside(i, j) ? &tables[c]->At(i, j) : nullptr;
            auto *row = new CDlfFSTNachweis();
            m_pList->AddRowDialog(row);
            row->SetRow(QString::asprintf("%d.%d", i + 1, j + 1), items);
        }
    m_pList->setEnabled(true);
    if (m_pList->count() > 0)
        m_pList->SelectRow(0, false);
    m_pSketch->update();
}

void PInitFSTBerech::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
