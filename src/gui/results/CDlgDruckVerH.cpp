#include "results/CDlgDruckVerH.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/COrvalinDoc.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "results/DialogBuilding.h"
#include "uilib/VrqMessages.h"

using namespace orvresults;

namespace {
enum : int { kQueryAbsperr = 63, kQuerySetzeAbsperr = 71 };
}

CDlgDruckVerH::CDlgDruckVerH(QWidget *parent) : QDialog(parent) {
    setWindowTitle(Qt8("Druckverhältnisse in der Abgasanlage"));
    auto *layout = new QVBoxLayout(this);
    QLabel *warning = MakeStatic(this, 1706, QString());
    warning->setWordWrap(true);
    QPalette pal = warning->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    warning->setPalette(pal);
    layout->addWidget(warning);
    auto *row = new QHBoxLayout;
    QLabel *label = MakeStatic(this, 0, Qt8("&Betriebszustand"));
    row->addWidget(label);
    m_pCombo = new QComboBox(this);
    label->setBuddy(m_pCombo);
    SetDlgCtrlID(m_pCombo, 1215);
    row->addWidget(m_pCombo, 1);
    layout->addLayout(row);
    m_pList = new QTreeWidget(this);
    SetDlgCtrlID(m_pList, 1707);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setMinimumSize(360, 160);
    layout->addWidget(m_pList, 1);
    auto *shutOff = new QPushButton(
        Qt8("Um bei allen Feuerstätten eine Absperrvorrichtung zu berücksichtigen, hier klicken"), this);
    SetDlgCtrlID(shutOff, 1708);
    shutOff->setAutoDefault(false);
    layout->addWidget(shutOff);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(Qt8("OK"), this);
    SetDlgCtrlID(ok, 1);
    ok->setDefault(true);
    auto *help = new QPushButton(Qt8("Hilfe"), this);
    SetDlgCtrlID(help, ID_HELP_BUTTON);
    help->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
    connect(shutOff, &QPushButton::clicked, this, [this] { OnShutOffAll(); });
    connect(m_pCombo, &QComboBox::currentIndexChanged, this, [this](int) { OnStateChanged(); });
}

CDruckVerHInput CDlgDruckVerH::GatherInput(COrvalinDoc &doc) {
    CDruckVerHInput in;
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        CWaerme *w = doc.Waerme().GetAtOrNull(i);
        if (!w)
            continue;
        CDruckVerHWrz r;
        r.pairFirst = w->GetId1();
        r.pairSecond = w->GetId2();
        // the pressure records: in-operation flag and the draught at the appliance per state
        const auto &records = w->GetFaelle(0);
        for (int k = 0; k < records.GetSize(); ++k) {
            const CRechnen *rec = records.GetAtOrNull(k);
            r.inOperation.push_back(rec && rec->m_nFlag != 0);
            r.pressure.push_back(rec ? rec->m_dDruck1 : 0.0);
        }
        r.shutOff =
            doc.QueryDocInfo(kQueryAbsperr, CDocInfoArg(static_cast<CObject *>(w)), nullptr).AsInt() == 1;
        r.partLoad = w->m_Teillast.GetValue() != 0;
        r.einstellwert = w->m_Einstellwert.GetValue() != 0;
        const CAufBauE &a = doc.AufBauE();
        const int row = w->GetId1() - 1, col = w->GetId2() - 1;
        r.aloneFull = a.m_TabVollEinzel.Inside(row, col) && a.m_TabVollEinzel.Get(row, col) == 0;
        r.aloneMin = a.m_TabTeilEinzel.Inside(row, col) && a.m_TabTeilEinzel.Get(row, col) == 0;
        in.wrz.push_back(std::move(r));
    }
    in.allFull = doc.MFFall()[0];
    in.allMin = doc.MFFall()[1];
    in.lastSingleFull = doc.MFFall()[2];
    in.lastSingleMin = doc.MFFall()[3];
    return in;
}

void CDlgDruckVerH::OnInitDialog() {
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    SetWindowText(GetDlgItem(this, 1706), LoadStringId(10826) + LoadStringId(10827) + LoadStringId(10828));
    m_pList->setHeaderLabels(
        {Qt8("Feuerstätte"), Qt8("Druck"), Qt8("In Betrieb"), Qt8("Absperrvorrichtung")});
    const int widths[] = {75, 75, 75, 115};
    for (int c = 0; c < 4; ++c) {
        m_pList->setColumnWidth(c, widths[c]);
        m_pList->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    if (m_pDoc)
        m_Input = GatherInput(*m_pDoc);
    {
        QSignalBlocker block(m_pCombo);
        m_pCombo->clear();
        for (const CDruckVerHState &s : CDruckVerH::States(m_Input))
            m_pCombo->addItem(QtText(s.text), s.caseIndex);
        m_pCombo->setCurrentIndex(m_pCombo->count() > 0 ? 0 : -1);
    }
    OnStateChanged();
}

void CDlgDruckVerH::showEvent(QShowEvent *e) {
    OnInitDialog();
    QDialog::showEvent(e);
}

void CDlgDruckVerH::OnStateChanged() {
    const int sel = m_pCombo->currentIndex();
    if (sel < 0)
        return;
    const int caseIndex = m_pCombo->itemData(sel).toInt();
    if (caseIndex < 0)
        return;
    m_pList->clear();
    for (const CDruckVerHRow &r : CDruckVerH::Rows(m_Input, caseIndex)) {
        auto *item = new QTreeWidgetItem(
            m_pList, {QtText(r.position), QtText(r.pressure), QtText(r.inOperation), QtText(r.shutOff)});
        for (int c = 0; c < 4; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
    }
}

void CDlgDruckVerH::OnShutOffAll() {
    m_bAbsperr = 1;
    if (m_pDoc)
        for (int i = 0; i < m_pDoc->Waerme().GetSize(); ++i)
            if (CWaerme *w = m_pDoc->Waerme().GetAtOrNull(i))
                m_pDoc->QueryDocInfo(kQuerySetzeAbsperr, CDocInfoArg(static_cast<CObject *>(w)), nullptr);
    done(1);
}

void CDlgDruckVerH::OnHelp() {
    CallHelp(254, HELP_CONTEXT);
}

int CDlgDruckVerH::DoModal() {
    const int r = exec();
    return r == 0 ? 2 : r;
}

bool RunDruckVerHCommand(QWidget *parent, COrvalinDoc &doc) {
    CDlgDruckVerH dlg(parent);
    dlg.m_pDoc = &doc;
    if (dlg.DoModal() != 1 || !dlg.m_bAbsperr)
        return false;
    doc.SetModifiedFlag(true);
    doc.PostToView(ID_BERECHNUNG);
    return true;
}
