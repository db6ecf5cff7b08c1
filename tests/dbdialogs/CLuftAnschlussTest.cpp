// The combustion-air connection question at the end of a clipboard import.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "dbdialogs/CLuftAnschluss.h"
#include "platform/qt/MessageRouter.h"
#include "support/QtTestApp.h"

namespace {

QDialog *OpenDialog() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Runs the dialog and lets `user` act on it once it is open.
template <class F> bool RunWith(::CLuftAnschluss &model, F user) {
    orvtest::EnsureQtApp();
    QTimer::singleShot(0, [user] {
        QDialog *d = OpenDialog();
        ASSERT_NE(d, nullptr);
        user(*d);
    });
    return orvui::RunLuftAnschluss(nullptr, model);
}

template <class T> T *Item(QDialog &d, int id) {
    return dynamic_cast<T *>(GetDlgItem(&d, id));
}

} // namespace

TEST(CLuftAnschluss, ListsDefaultAndAChoiceTakenOverOnOK) {
    ::CLuftAnschluss model;
    const bool ok = RunWith(model, [](QDialog &d) {
        auto *sizes = Item<QListWidget>(d, ::CLuftAnschluss::IDC_DURCHMESSER_LISTE);
        ASSERT_NE(sizes, nullptr);
        // 0.080 to 0.295 in steps of 5 mm
        EXPECT_EQ(sizes->count(), 44);
        EXPECT_EQ(sizes->item(0)->text(), "0.080");
        EXPECT_EQ(sizes->item(43)->text(), "0.295");
        EXPECT_EQ(Item<QLineEdit>(d, ::CLuftAnschluss::IDC_DURCHMESSER)->text(), "0.125");
        EXPECT_EQ(Item<QListWidget>(d, ::CLuftAnschluss::IDC_ART)->currentRow(), 1);
        Item<QListWidget>(d, ::CLuftAnschluss::IDC_ART)->setCurrentRow(2);
        sizes->setCurrentRow(4);
        Item<QListWidget>(d, ::CLuftAnschluss::IDC_PAAR_LISTE)->setCurrentRow(1);
        Item<QPushButton>(d, 1)->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(model.m_nArt, 2);
    EXPECT_EQ(std::string(model.m_strDurchmesser.c_str()), "0.100");
    EXPECT_EQ(std::string(model.m_strPaar.c_str()), "80/60");
}

TEST(CLuftAnschluss, CancelKeepsTheLastAnswerAndADoubleClickEndsWithIt) {
    ::CLuftAnschluss model;
    model.m_nArt = 0;
    model.m_strDurchmesser = "0.150";
    EXPECT_FALSE(RunWith(model, [](QDialog &d) {
        Item<QListWidget>(d, ::CLuftAnschluss::IDC_ART)->setCurrentRow(2);
        Item<QPushButton>(d, 2)->click();
    }));
    EXPECT_EQ(model.m_nArt, 0);
    EXPECT_EQ(std::string(model.m_strDurchmesser.c_str()), "0.150");
    EXPECT_TRUE(RunWith(model, [](QDialog &d) {
        EXPECT_EQ(Item<QLineEdit>(d, ::CLuftAnschluss::IDC_DURCHMESSER)->text(), "0.150");
        auto *sizes = Item<QListWidget>(d, ::CLuftAnschluss::IDC_DURCHMESSER_LISTE);
        emit sizes->itemDoubleClicked(sizes->item(10));
    }));
    EXPECT_EQ(std::string(model.m_strDurchmesser.c_str()), "0.130");
}
