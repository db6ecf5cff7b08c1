#include "pages/PInitAnzVerb.h"

#include <QVBoxLayout>

#include "model/CAufBauE.h"
#include "pages/MakeupSketch.h"
#include "pages/PInitGruppe.h"
#include "pages/PageLayout.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {
enum : int { kAnzVerbGroup = 1665, kNote = 1429 };
constexpr int kAnzVerbVisibleRows = 6;
} // namespace

PInitAnzVerb::PInitAnzVerb(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.GetAufBauE(), 0), m_Data(data) {
    AddBlueTextId(kAnzVerbGroup);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kAnzVerbGroup, "Anzahl Abschnitte Verbindungssück", &grid);
    m_pList = MakeGroupRowList(group, kAnzVerbVisibleRows);
    grid->addWidget(m_pList, 0, 0, Qt::AlignTop);
    QLabel *note = MakeStatic(group, kNote,
                              Qt8("Verbindungsstücke, die nochmals unterteilt werden können (Zahl > 1 Anzahl "
                                  "der Abschnitte)"));
    note->setWordWrap(true);
    note->setMaximumWidth(m_pList->width());
    grid->addWidget(note, 1, 0, Qt::AlignTop);
    m_pSketch = new CMakeupSketch(group, *data.GetAufBauE(), CMakeupSketch::kConnectingPieces);
    grid->addWidget(m_pSketch, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    page->addWidget(group, 1);
}

PInitAnzVerb::~PInitAnzVerb() = default;

CAufBauE &PInitAnzVerb::GetCopy() const {
    return *m_Data.GetAufBauE();
}

void PInitAnzVerb::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    FillRows();
}

void PInitAnzVerb::FillRows() {
    CAufBauE &a = GetCopy();
    m_pList->setEnabled(false);
    m_pList->clear();
    const int occupancies = std::min(a.m_AnzBelegungen.GetValue(), a.GetBelegungen());
    for (int i = 0; i < occupancies; ++i)
        for (int k = 0; k < a.GetVerbSlots(i); ++k) {
            auto *row = new CDlgGruppe(CDlgGruppe::kSections);
            m_pList->AddRowDialog(row);
            row->SetRow(QString::asprintf("%d.%d", i + 1, k + 1),
                        a.m_TabAbsVerb.Inside(i, k) ? &a.m_TabAbsVerb.At(i, k) : nullptr);
        }
    m_pList->setEnabled(true);
    if (m_pList->count() > 0)
        m_pList->SelectRow(0, false);
    m_pSketch->update();
}

void PInitAnzVerb::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
