#include "app/CDlgOpen.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"

CDlgOpen::CDlgOpen(QWidget *parent) : QDialog(parent) {
    setObjectName("CDlgOpen");
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QString::fromUtf8("Neue Abgasanlage berechnen"), this);
    auto *inner = new QVBoxLayout(group);
    const int ids[3] = {IDC_NEU, IDC_BRELMAST, IDC_OEFFNEN};
    const char *texts[3] = {"&Einfach- oder Mehrfachbelegung", "&Brelmast (Querschnittsabschätzung)",
                            "Bestehende &Projekt öffnen"};
    auto *buttons = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_pRadio[i] = new QRadioButton(QString::fromUtf8(texts[i]), group);
        SetDlgCtrlID(m_pRadio[i], ids[i]);
        buttons->addButton(m_pRadio[i], i);
        inner->addWidget(m_pRadio[i]);
        connect(m_pRadio[i], &QRadioButton::clicked, this, [this] { OnSelectOption(); });
        if (i != 0)
            continue;
        // a new installation is begun as single or as multiple occupancy; the make-up can
        // change it later
        auto *kinds = new QHBoxLayout;
        kinds->setContentsMargins(24, 0, 0, 0);
        auto *kindGroup = new QButtonGroup(this);
        const char *kindTexts[2] = {"Einfachbelegung", "Mehrfachbelegung"};
        for (int k = 0; k < 2; ++k) {
            m_pOccupancy[k] = new QRadioButton(QString::fromUtf8(kindTexts[k]), group);
            kindGroup->addButton(m_pOccupancy[k], k);
            kinds->addWidget(m_pOccupancy[k]);
            connect(m_pOccupancy[k], &QRadioButton::clicked, this, [this, k] { m_bMehrfach = k; });
        }
        kinds->addStretch();
        inner->addLayout(kinds);
    }
    m_pList = new QListWidget(group);
    SetDlgCtrlID(m_pList, IDC_LISTE);
    inner->addWidget(m_pList);
    layout->addWidget(group);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });

    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(QString::fromUtf8("&Weiter"), this);
    SetDlgCtrlID(ok, 1);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QString::fromUtf8("Abbruch"), this);
    SetDlgCtrlID(cancel, 2);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    resize(420, 420);
}

CDlgOpen::~CDlgOpen() = default;

int CDlgOpen::DoModal() {
    OnInitDialog();
    const int r = exec();
    return r == 0 ? 2 : r;
}

void CDlgOpen::OnInitDialog() {
    setWindowTitle(ToQString(LoadStringId(57344)));
    m_pRecent = std::make_unique<CRecentFileList>(16, 30);
    m_pRecent->ReadList();
    m_pList->clear();
    m_pList->addItem(ToQString(LoadStringId(10417)));
    const CString cwd = FromQString(QDir::currentPath());
    for (int i = 0; i < m_pRecent->GetSize(); ++i) {
        const CString name = m_pRecent->GetDisplayName(i, cwd);
        if (name.IsEmpty())
            continue;
        auto *item = new QListWidgetItem(ToQString(name), m_pList);
        item->setData(Qt::UserRole, ToQString((*m_pRecent)[i]));
        item->setToolTip(ToQString((*m_pRecent)[i]));
    }
    m_pList->setCurrentRow(0);
    m_pRadio[m_nOption]->setChecked(true);
    m_pList->setEnabled(m_nOption == 2);
    m_pOccupancy[m_bMehrfach ? 1 : 0]->setChecked(true);
    for (QRadioButton *kind : m_pOccupancy)
        kind->setEnabled(m_nOption == 0);
    m_pRadio[1]->setEnabled(theApp.GetProfileInt("Brelmast", "Install", 0) != 0);
}

void CDlgOpen::OnSelectOption() {
    for (int i = 0; i < 3; ++i)
        if (m_pRadio[i]->isChecked())
            m_nOption = i;
    m_pList->setEnabled(m_nOption == 2);
    for (QRadioButton *kind : m_pOccupancy)
        kind->setEnabled(m_nOption == 0);
    m_bMehrfach = m_pOccupancy[1]->isChecked() ? 1 : 0;
}

void CDlgOpen::OnOK() {
    OnSelectOption();
    if (m_nOption == 0) {
        done(IDC_NEU);
        return;
    }
    if (m_nOption == 1) {
        done(IDC_BRELMAST);
        return;
    }
    const int row = m_pList->currentRow();
    QListWidgetItem *item = row > 0 ? m_pList->item(row) : nullptr;
    if (!item) {
        done(IDC_OEFFNEN);
        return;
    }
    const CString path = COrvalinApp::PathForProfile(FromQString(item->data(Qt::UserRole).toString()));
    theApp.WriteProfileString("Global", "LstPrj", path.IsEmpty() ? nullptr : path.c_str());
    done(IDC_LISTE);
}
