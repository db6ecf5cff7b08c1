#include "pages/CDlgInfoDSchalen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/DaemmschalenTabelle.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowText.h"
#include "settings/COrvalinApp.h"

namespace orvui {

namespace {} // namespace

CDlgInfoDSchalen::CDlgInfoDSchalen(QWidget *parent) : QDialog(parent) {
    setWindowTitle(Qt8("Info Dämmschalen"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(Qt8("Sehr geehrter Anwender,\nbeachten Sie, dass die Dicke der Dämmschale "
                                 "durchmesserabhängig ist !\nSystem: Dämmschalen aus Mineralwolle"),
                             this);
    layout->addWidget(intro);
    auto *table = new QGridLayout;
    table->setHorizontalSpacing(24);
    table->addWidget(new QLabel(Qt8("<b>Durchmesser [m]</b>"), this), 0, 0);
    table->addWidget(new QLabel(Qt8("<b>Dicke Dämmschale [m]</b>"), this), 0, 1);
    int row = 1;
    for (const DaemmschalenStufe &s : DaemmschalenTabelle()) {
        table->addWidget(new QLabel(Qt8(s.durchmesser), this), row, 0);
        table->addWidget(new QLabel(Qt8(s.dickeText), this), row, 1);
        ++row;
    }
    layout->addLayout(table);
    m_pCheck = new QCheckBox(Qt8("Info nicht mehr automatisch anzeigen"), this);
    SetDlgCtrlID(m_pCheck, 1712);
    layout->addWidget(m_pCheck);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(Qt8("OK"), QDialogButtonBox::AcceptRole);
    SetDlgCtrlID(ok, 1);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_bCheck = m_pCheck->isChecked() ? 1 : 0;
        if (!m_strSection.IsEmpty())
            theApp.WriteProfileInt(m_strSection.c_str(), "DaemmInfo", m_bCheck);
        done(1);
    });
}

void CDlgInfoDSchalen::showEvent(QShowEvent *e) {
    if (!m_strSection.IsEmpty())
        m_bCheck = theApp.GetProfileInt(m_strSection.c_str(), "DaemmInfo", 0);
    m_pCheck->setChecked(m_bCheck != 0);
    QDialog::showEvent(e);
}

int CDlgInfoDSchalen::DoModal() {
    const int r = exec();
    return r == 1 ? 1 : 2;
}

} // namespace orvui
