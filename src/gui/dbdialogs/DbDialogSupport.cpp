#include "dbdialogs/DbDialogSupport.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/MessageRouter.h"
#include "platform/xbase/Data4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/FontSubstitutes.h"
#include "values/CComboItemList.h"
#include "values/CDatenbank.h"
#include "values/CDbTable.h"
#include "values/CPlzOrtTable.h"

namespace orvdb {

bool ToolTipsWanted() {
    return theApp.GetProfileInt("Global", "ToolTip", 1) != 0;
}

void SetToolTips(QWidget *dialog, std::initializer_list<std::pair<int, unsigned>> tips) {
    const bool wanted = ToolTipsWanted();
    for (const auto &[id, text] : tips)
        if (QWidget *w = GetDlgItem(dialog, id))
            w->setToolTip(wanted ? QtText(LoadStringId(text)) : QString());
}

void SetTabOrder(QWidget *dialog, std::initializer_list<int> ids) {
    QWidget *previous = nullptr;
    for (int id : ids) {
        QWidget *w = GetDlgItem(dialog, id);
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QLabel *BuddyLabel(QWidget *parent, const char *text, QWidget *buddy) {
    auto *label = new QLabel(Qt8(text), parent);
    label->setBuddy(buddy);
    return label;
}

void FillCombo(QComboBox *combo, const CComboItemList &list, const CString &selected) {
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.append(QtText(list.GetLBText(i)));
    // a sorted list box of the platform compares without regard to case
    std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    combo->blockSignals(true);
    combo->clear();
    combo->addItems(texts);
    // a long place shows whole in the open list, however narrow the field is
    QAbstractItemView *view = combo->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width());
    const int found = selected.IsEmpty() ? -1 : combo->findText(QtText(selected), Qt::MatchFixedString);
    combo->setCurrentIndex(found);
    if (found < 0 && combo->isEditable())
        combo->setEditText(QtText(selected));
    combo->blockSignals(false);
}

bool FillPlaceList(const CString &postcode, CString &place, QComboBox *combo) {
    CPlzOrtTable *places = theDatenbank.PLZORT.get();
    if (!places || !places->IsOpen())
        return false;
    CComboItemList list;
    const bool filled = places->FillOrtCombo(postcode, &place, list);
    FillCombo(combo, list, place);
    return filled;
}

QFont ColumnFont(const QWidget *dialog) {
    QFont mono(QtText(SubstituteFontFace("Courier New")));
    mono.setPointSizeF(dialog->font().pointSizeF());
    mono.setWeight(QFont::Normal);
    return mono;
}

long NumberAfterLast(const CString &entry, char separator) {
    const std::string &s = entry.str();
    const size_t at = s.rfind(separator);
    return std::atol(s.c_str() + (at == std::string::npos ? 0 : at + 1));
}

CString FirstChars(const CString &text, int n) {
    const QString s = QtText(text);
    return s.size() <= n ? text : FromQt(s.left(n));
}

CString PadChars(const CString &text, int n) {
    QString s = QtText(text).left(n);
    if (s.size() < n)
        s += QString(n - s.size(), QChar(' '));
    return FromQt(s);
}

CString WithoutLeadingBlanks(const CString &text) {
    const std::string &s = text.str();
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? CString() : CString(s.substr(first));
}

bool HasCurrentRecord(CDbTable &table) {
    Data4 &d = table.Data();
    return d.isValid() && !d.eof() && d.recNo() >= 1 && d.recNo() <= d.recCount();
}

} // namespace orvdb
