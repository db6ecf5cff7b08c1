#include "dbdialogs/CLuftAnschluss.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/MessageRouter.h"

namespace orvui {

namespace {

QString Qt8(const CString &text) {
    return QString::fromUtf8(text.c_str());
}

QListWidget *MakeList(QDialog &dialog, int id, const std::vector<CString> &entries) {
    auto *list = new QListWidget(&dialog);
    SetDlgCtrlID(list, id);
    for (const CString &entry : entries)
        list->addItem(Qt8(entry));
    return list;
}

} // namespace

bool RunLuftAnschluss(QWidget *parent, ::CLuftAnschluss &model) {
    model.OnInitDialog();
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("Verbrennungsluftanschluss"));
    auto *grid = new QGridLayout(&dialog);
    QListWidget *kind = MakeList(dialog, ::CLuftAnschluss::IDC_ART, model.m_ArtListe);
    auto *diameter = new QLineEdit(&dialog);
    SetDlgCtrlID(diameter, ::CLuftAnschluss::IDC_DURCHMESSER);
    QListWidget *diameters =
        MakeList(dialog, ::CLuftAnschluss::IDC_DURCHMESSER_LISTE, model.m_DurchmesserListe);
    auto *pair = new QLineEdit(&dialog);
    SetDlgCtrlID(pair, ::CLuftAnschluss::IDC_PAAR);
    QListWidget *pairs = MakeList(dialog, ::CLuftAnschluss::IDC_PAAR_LISTE, model.m_PaarListe);
    grid->addWidget(new QLabel(QString::fromUtf8("Anschluss"), &dialog), 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("Durchmesser [m]"), &dialog), 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("Abmessung"), &dialog), 0, 2);
    grid->addWidget(kind, 1, 0, 2, 1);
    grid->addWidget(diameter, 1, 1);
    grid->addWidget(diameters, 2, 1);
    grid->addWidget(pair, 1, 2);
    grid->addWidget(pairs, 2, 2);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
    SetDlgCtrlID(ok, 1);
    SetDlgCtrlID(buttons->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole), 2);
    grid->addWidget(buttons, 3, 0, 1, 3);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto show = [&] {
        kind->setCurrentRow(model.m_nArtAuswahl);
        diameter->setText(Qt8(model.m_strEditDurchmesser));
        pair->setText(Qt8(model.m_strEditPaar));
    };
    auto take = [&] {
        model.m_nArtAuswahl = kind->currentRow();
        model.m_strEditDurchmesser = CString(diameter->text().toUtf8().toStdString());
        model.m_strEditPaar = CString(pair->text().toUtf8().toStdString());
    };
    // a choice in a size list takes its text over; a double click also ends the dialog
    for (QListWidget *list : {diameters, pairs}) {
        const int id = GetDlgCtrlID(list);
        QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&, id](int row) {
            take();
            model.OnSelChange(id, row);
            show();
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog,
                         [&, id, list](QListWidgetItem *item) {
                             take();
                             model.OnDblClk(id, list->row(item));
                             show();
                             dialog.accept();
                         });
    }
    show();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    take();
    model.TakeControls();
    return true;
}

} // namespace orvui
