#include "print/CMarginGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "platform/qt/MessageRouter.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQDialog.h"
#include "values/CMEinheitListe.h"
#include "values/SafeFormat.h"

namespace {

constexpr double kMinMargin = 0.0;
constexpr double kMaxMargin = 2.0;

void DefineMargin(CWDouble &value, int controlId) {
    // a sign may be typed: a negative margin is refused by the check, not by the keyboard
    value.DefineValue(static_cast<unsigned short>(controlId), 245, 40, WA_HILFE, WE_ZAHL, EH_CM, EH_CM, 0,
                      WS_EINGABE, 200, kMinMargin, kMaxMargin, 0);
}

bool InRange(double v) {
    return v >= kMinMargin && v <= kMaxMargin;
}

} // namespace

CMarginGroup::CMarginGroup() {
    DefineMargin(m_Oben, kIdTop);
    DefineMargin(m_Links, kIdLeft);
}

QGroupBox *CMarginGroup::Build(CVRQDialog *dialog) {
    auto *box = new QGroupBox(QString::fromUtf8("Seitenränder"), dialog);
    SetDlgCtrlID(box, kIdGroup);
    auto *grid = new QGridLayout(box);
    const struct {
        const char *label;
        int id;
        CParsedEdit **edit;
    } rows[] = {{"&oben :", kIdTop, &m_pOben}, {"&links :", kIdLeft, &m_pLinks}};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(rows[i].label), box);
        auto *edit = new CParsedEdit(dialog);
        SetDlgCtrlID(edit, rows[i].id);
        edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 12);
        label->setBuddy(edit);
        *rows[i].edit = edit;
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(new QLabel(QStringLiteral("cm"), box), i, 2);
    }
    grid->setColumnStretch(3, 1);
    return box;
}

void CMarginGroup::Attach(CVRQDialog *dialog) {
    m_pOben->AttachToItem(&m_Oben, dialog);
    m_pLinks->AttachToItem(&m_Links, dialog);
    dialog->AddValue(&m_Oben);
    dialog->AddValue(&m_Links);
}

void CMarginGroup::Set(const orvprint::CFormMargins &margins) {
    m_Oben.SetValue(margins.top);
    m_Links.SetValue(margins.left);
}

orvprint::CFormMargins CMarginGroup::Get() const {
    return {m_Oben.GetValue(), m_Links.GetValue()};
}

bool CMarginGroup::Check() {
    const bool leftOk = InRange(m_Links.GetValue());
    const bool topOk = InRange(m_Oben.GetValue());
    if (leftOk && topOk)
        return true;
    AfxMessageBox(FormatMessageText(LoadStringId(200), {kMinMargin, kMaxMargin}) + " cm", MB_OK);
    if (!leftOk && m_pLinks)
        m_pLinks->setFocus();
    if (!topOk && m_pOben)
        m_pOben->setFocus();
    return false;
}
