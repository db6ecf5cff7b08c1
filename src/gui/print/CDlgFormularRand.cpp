#include "print/CDlgFormularRand.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/UiHooks.h"
#include "print/FormMargins.h"

CDlgFormularRand::CDlgFormularRand(QWidget *parent) : CVRQDialog(455, parent, nullptr, 1) {
    m_nHelpContext = 245;
    setWindowTitle(QString::fromUtf8("Seitenränder"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Margins.Build(this));
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    QPushButton *ok = MakeButton(1, QString::fromUtf8("&Weiter"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(MakeButton(2, QString::fromUtf8("Abbruch")));
    buttons->addWidget(MakeButton(32773, QString::fromUtf8("Hilfe")));
    layout->addLayout(buttons);
    for (int id : {1310, 1311, 1432})
        AddBlueTextId(id);
}

void CDlgFormularRand::ReadMargins() {
    if (!m_strFormFile.IsEmpty())
        m_Margins.Set(orvprint::ReadFormMargins(m_strFormFile));
}

bool CDlgFormularRand::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    ReadMargins();
    m_Margins.Attach(this);
    ExchangeValues(false);
    return result;
}

void CDlgFormularRand::CloseWithResult() {
    if (!ExchangeValues(true) || !m_Margins.Check())
        return;
    if (!m_strFormFile.IsEmpty() && !orvprint::WriteFormMargins(m_strFormFile, m_Margins.Get()))
        AfxMessageBox(201, MB_OK);
    done(1);
}
