#include "print/CDlgFormularKonf.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/MessageRouter.h"
#include "platform/ui/UiHooks.h"
#include "print/FormMargins.h"
#include "print/PrintSupport.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"

namespace {

enum : int {
    kIdKurz = 1292,
    kIdStandard = 1293,
    kIdDetail = 1433,
    kIdGroupForm = 1311,
    kIdGroupHerst = 1312,
};

} // namespace

// In the order the settings are read and written.
const CDlgFormularKonf::Switch CDlgFormularKonf::kSwitches[] = {
    {1041, "Kopfdruck", 1, &CDlgFormularKonf::m_Kopfdruck},
    {1042, "Absenderdruck", 1, &CDlgFormularKonf::m_Absenderdruck},
    {kIdDetail, "Detail", 0, &CDlgFormularKonf::m_Detail},
    {kIdStandard, "Formular", 1, &CDlgFormularKonf::m_Formular},
    {1502, "Farbe", 0, &CDlgFormularKonf::m_Farbe},
    {1043, "Gebauede", 1, &CDlgFormularKonf::m_Gebauede},
    {1741, "PrintHrstWRZ", 1, &CDlgFormularKonf::m_PrintHrstWRZ},
    {1009, "PrintHrstVerb", 1, &CDlgFormularKonf::m_PrintHrstVerb},
    {1010, "PrintHrstSchorn", 1, &CDlgFormularKonf::m_PrintHrstSchorn},
};

CDlgFormularKonf::CDlgFormularKonf(QWidget *parent) : CVRQDialog(163, parent, nullptr, 1) {
    m_nHelpContext = 245;
    setWindowTitle(QString::fromUtf8("Ausdruck konfigurieren"));
    auto check = [](QWidget *box, int id, const char *text) {
        auto *c = new QCheckBox(QString::fromUtf8(text), box);
        SetDlgCtrlID(c, id);
        return c;
    };

    auto *form = new QGroupBox(QString::fromUtf8("Formular"), this);
    SetDlgCtrlID(form, kIdGroupForm);
    auto *formLayout = new QGridLayout(form);
    m_pKurz = new QRadioButton(QString::fromUtf8("Kurzausdruck (2 Seiten)"), form);
    SetDlgCtrlID(m_pKurz, kIdKurz);
    m_pStandard = new QRadioButton(QString::fromUtf8("Standardausdruck"), form);
    SetDlgCtrlID(m_pStandard, kIdStandard);
    formLayout->addWidget(m_pKurz, 0, 0);
    formLayout->addWidget(m_pStandard, 1, 0);
    formLayout->addWidget(check(form, kIdDetail, "&Details drucken"), 2, 0);
    formLayout->addWidget(check(form, 1041, "&Briefkopf drucken"), 0, 1);
    formLayout->addWidget(check(form, 1042, "&Absender drucken"), 1, 1);
    formLayout->addWidget(check(form, 1043, "&Gebäude drucken"), 2, 1);
    formLayout->addWidget(check(form, 1502, "&Skizze farbig"), 3, 1);
    for (QRadioButton *r : {m_pKurz, m_pStandard})
        connect(r, &QRadioButton::clicked, this, [this] { OnFormularChanged(); });

    auto *herst = new QGroupBox(QString::fromUtf8("Herstellername"), this);
    SetDlgCtrlID(herst, kIdGroupHerst);
    auto *herstLayout = new QVBoxLayout(herst);
    herstLayout->addWidget(check(herst, 1741, "von Feuerstätte drucken"));
    herstLayout->addWidget(check(herst, 1009, "von Verbindungsstück drucken"));
    herstLayout->addWidget(check(herst, 1010, "von Abgasanlage drucken"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(m_Margins.Build(this));
    top->addWidget(herst);
    layout->addLayout(top);
    layout->addWidget(form);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    QPushButton *ok = MakeButton(1, QString::fromUtf8("&Weiter"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(MakeButton(2, QString::fromUtf8("Abbruch")));
    buttons->addWidget(MakeButton(32773, QString::fromUtf8("Hilfe")));
    layout->addLayout(buttons);
    for (int id : {int{CMarginGroup::kIdGroup}, int{kIdGroupForm}, int{kIdGroupHerst}})
        AddBlueTextId(id);
}

void CDlgFormularKonf::ReadMargins() {
    // the form the report job of this kind of occupancy prints with
    m_strFormFile = m_bMulti ? orvprint::LayoutFile("Formular1_MF", "orv_MF2.LST")
                             : orvprint::LayoutFile("Formular1", "orv1.LST");
    if (!m_strFormFile.IsEmpty())
        m_Margins.Set(orvprint::ReadFormMargins(m_strFormFile));
}

bool CDlgFormularKonf::UpdateData(bool save) {
    for (const Switch &s : kSwitches) {
        CWShort &value = this->*s.value;
        if (s.id == kIdStandard) {
            // the radio group: the first button is 0, the second 1
            if (save) {
                if (m_pKurz->isChecked())
                    value.SetValue(0);
                else if (m_pStandard->isChecked())
                    value.SetValue(1);
            } else {
                m_pKurz->setChecked(value.GetValue() == 0);
                m_pStandard->setChecked(value.GetValue() != 0);
            }
            continue;
        }
        auto *box = dynamic_cast<QCheckBox *>(GetDlgItem(this, s.id));
        if (!box)
            continue;
        if (save)
            value.SetValue(box->isChecked() ? 1 : 0);
        else
            box->setChecked(value.GetValue() != 0);
    }
    return true;
}

void CDlgFormularKonf::ApplyFormularRule() {
    QWidget *detail = GetDlgItem(this, kIdDetail);
    if (m_bMulti) {
        detail->setEnabled(true);
        return;
    }
    if (m_Formular.GetValue() == 0)
        m_Detail.SetValue(0);
    detail->setEnabled(m_Formular.GetValue() != 0);
}

bool CDlgFormularKonf::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    m_bMulti = DocQuery::IsMultiOccupancy();
    m_Formular.SetValue(theApp.GetProfileInt("LuL", "Formular", 1));
    ReadMargins();
    for (const Switch &s : kSwitches)
        if (s.id != kIdStandard)
            (this->*s.value).SetValue(theApp.GetProfileInt("LuL", s.key, s.def));
    m_Margins.Attach(this);
    m_pKurz->setVisible(!m_bMulti);
    m_pStandard->setVisible(!m_bMulti);
    ApplyFormularRule();
    ExchangeValues(false);
    return result;
}

void CDlgFormularKonf::OnFormularChanged() {
    ExchangeValues(true);
    ReadMargins();
    ApplyFormularRule();
    ExchangeValues(false);
}

void CDlgFormularKonf::CloseWithResult() {
    if (!ExchangeValues(true) || !m_Margins.Check())
        return;
    if (!m_strFormFile.IsEmpty() && !orvprint::WriteFormMargins(m_strFormFile, m_Margins.Get()))
        AfxMessageBox(201, MB_OK);
    for (const Switch &s : kSwitches)
        theApp.WriteProfileInt("LuL", s.key, (this->*s.value).GetValue());
    done(1);
}
