#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "platform/ui/UiHooks.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQDialog.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/UiTestSupport.h"
#include "uilib/VrqMessages.h"
#include "values/ValueTestGuards.h"

namespace {

// A dialog of the owner's two fields, laid out in code as every dialog of the program.
class TwoFieldDialog : public CVRQDialog {
public:
    TwoFieldDialog(CVRQBase *owner, orvtest::TestOwner &values, int promptMode = 1)
        : CVRQDialog(900, nullptr, owner, promptMode) {
        auto *layout = new QVBoxLayout(this);
        label = new QLabel("Höhe", this);
        SetDlgCtrlID(label, 1201);
        layout->addWidget(label);
        first = new CParsedEdit(this);
        second = new CParsedEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(MakeButton(1, "&Weiter"));
        first->AttachToItem(&values.a, this);
        second->AttachToItem(&values.b, this);
        AddValue(&values.a);
        AddValue(&values.b);
        AddValue(&values.a); // registered once only
        AddBlueTextId(1201);
    }
    QLabel *label;
    CParsedEdit *first;
    CParsedEdit *second;
    std::vector<CString> errorDialogs;
    void RunErrorDialog(const CString &text) override { errorDialogs.push_back(text); }
    int unitAnswer = 2;
    unsigned short unitChosen = 0;
    int RunUnitDialog(CWerte *, unsigned short &unit) override {
        unit = unitChosen;
        return unitAnswer;
    }
};

class CVRQDialogTest : public testing::Test {
protected:
    CVRQDialogTest() { orvtest::EnsureQtApp(); }
    orvtest::ScopedValueGlobals globals;
    CRecordingUiHooks ui;
    CScopedUiHooks scope{&ui};
    orvtest::TestOwner owner;
};

} // namespace

TEST_F(CVRQDialogTest, ExchangeReadsBackOnlyTheEditedFields) {
    TwoFieldDialog dlg(&owner, owner);
    EXPECT_EQ(dlg.GetValues().size(), 2u);
    ASSERT_TRUE(dlg.ExchangeValues(false));
    EXPECT_EQ(dlg.first->text(), "2");
    EXPECT_EQ(dlg.second->text(), "3");
    // a text the program put there, not typed: not read back
    dlg.first->setText("9");
    dlg.second->end(false);
    QTest::keyClicks(dlg.second, "5");
    ASSERT_TRUE(dlg.ExchangeValues(true));
    EXPECT_EQ(owner.a.GetValue(), 2);
    EXPECT_EQ(owner.b.GetValue(), 35);
    // a syntax error stops the reading at that field
    dlg.first->selectAll();
    QTest::keyClicks(dlg.first, "1-2");
    dlg.second->selectAll();
    QTest::keyClicks(dlg.second, "4");
    EXPECT_FALSE(dlg.ExchangeValues(true));
    EXPECT_EQ(owner.a.GetValue(), 2);
    EXPECT_EQ(owner.b.GetValue(), 35);
    // while the exchange is suspended nothing happens
    dlg.m_bExchangeSuspended = 1;
    EXPECT_TRUE(dlg.ExchangeValues(true));
}

TEST_F(CVRQDialogTest, FieldActionsSaveAskTheOwnerAndShowTheResult) {
    TwoFieldDialog dlg(&owner, owner);
    dlg.ExchangeValues(false);
    QTest::keyRelease(dlg.first, Qt::Key_F3); // proposal
    EXPECT_EQ(owner.proposals, 1);
    EXPECT_EQ(dlg.first->text(), "7*"); // set by the program
    EXPECT_FALSE(dlg.first->isModified());
    QTest::keyRelease(dlg.first, Qt::Key_F2);
    EXPECT_EQ(owner.presets, 1);
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_VALUEEDITED, 0, ValueParam(&owner.b)), 1);
    // without an owner the actions answer 0
    TwoFieldDialog lone(nullptr, owner);
    EXPECT_EQ(SendMessage(&lone, WM_VRQ_PROPOSAL, 0, ValueParam(&owner.a)), 0);
    EXPECT_EQ(SendMessage(&lone, WM_VRQ_VALUEEDITED, 0, ValueParam(&owner.a)), 0);
    EXPECT_EQ(owner.proposals, 1);
}

TEST_F(CVRQDialogTest, F8WalksTheFieldsInErrorAndClosesAfterTheLast) {
    TwoFieldDialog dlg(&owner, owner);
    dlg.show();
    dlg.ExchangeValues(false);
    dlg.first->setText("20");
    dlg.first->setModified(true);
    dlg.second->setText("30");
    dlg.second->setModified(true);
    owner.SetOwnerStatus(VRQ_FEHLER);
    ui.beeps = 0;
    EXPECT_FALSE(dlg.CheckBeforeLeave());
    EXPECT_EQ(dlg.GetErrorList(), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(dlg.GetErrorCursor(), 0);
    ASSERT_NE(dlg.GetPrompt(), nullptr);
    EXPECT_EQ(dlg.GetPrompt()->GetKind(), 1);
    EXPECT_NE(dlg.GetPrompt()->GetText().Find("(F8 = nächste Falscheingabe)"), -1);
    EXPECT_EQ(ui.beeps, 1);
    // fields in error are red
    COLORREF text = 0, back = 0;
    bool hasText = false, hasBack = false;
    ASSERT_TRUE(dlg.GetControlColours(dlg.second, text, back, hasText, hasBack));
    EXPECT_EQ(back, RGB(255, 0, 0));
    ASSERT_TRUE(dlg.GetControlColours(dlg.label, text, back, hasText, hasBack));
    EXPECT_EQ(text, RGB(0, 0, 255));

    // still wrong: F8 shows the message again and stays
    QTest::keyRelease(dlg.first, Qt::Key_F8);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetErrorList().size(), 2u);
    // corrected: the field leaves the list, the next one is current
    dlg.first->setText("5");
    QTest::keyRelease(dlg.first, Qt::Key_F8);
    EXPECT_EQ(dlg.GetErrorList(), std::vector<int>{1002});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(owner.a.GetValue(), 5);
    // the last one corrected: F8 closes with the dialog's result code
    dlg.second->setText("6");
    QTest::keyRelease(dlg.second, Qt::Key_F8);
    EXPECT_TRUE(dlg.GetErrorList().empty());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(owner.b.GetValue(), 6);
    // with an empty list F8 answers 0
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_NEXTERROR), 0);
}

// A field whose value a file held as no number shows what it holds, and leaving the page leads
// to it. Untouched, F8 leaves the value as it is (its text read back would be 0, a number put in
// its place unseen) and the field stays at fault; a number typed over it is taken by F8 at once,
// the field leaves the list and the dialog, with nothing else at fault, closes.
TEST_F(CVRQDialogTest, ANumberTypedOverAFieldThatHoldsNoNumberIsTakenByF8) {
    for (double held : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(held);
        orvtest::TestOwner values;
        values.a.SetValue(held);
        values.a.SetState(WS_EINGABE);
        TwoFieldDialog dlg(&values, values);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        ASSERT_TRUE(dlg.ExchangeValues(false));
        const QString shown = dlg.first->text();
        EXPECT_TRUE(shown.contains(std::isnan(held) ? "nan" : "inf")) << shown.toStdString();
        values.SetOwnerStatus(VRQ_FEHLER);
        EXPECT_FALSE(dlg.CheckBeforeLeave());
        EXPECT_EQ(dlg.GetErrorList(), std::vector<int>{1001});
        QApplication::processEvents();
        ASSERT_TRUE(dlg.first->hasFocus());

        // untouched: F8 keeps the value and the field at fault
        QTest::keyRelease(dlg.first, Qt::Key_F8);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.GetErrorList(), std::vector<int>{1001});
        EXPECT_EQ(std::isnan(values.a.GetValue()), std::isnan(held));
        EXPECT_FALSE(std::isfinite(values.a.GetValue()));
        EXPECT_EQ(dlg.first->text(), shown);

        // typed over as the user types: the text selected with the keys, then the digit
        QTest::keyClick(dlg.first, Qt::Key_End);
        QTest::keyClick(dlg.first, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(dlg.first, "5");
        ASSERT_EQ(dlg.first->text(), "5");
        ASSERT_TRUE(dlg.first->hasFocus());
        QTest::keyRelease(dlg.first, Qt::Key_F8);
        EXPECT_EQ(values.a.GetValue(), 5.0);
        EXPECT_TRUE(dlg.GetErrorList().empty());
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 1);
    }
}

TEST_F(CVRQDialogTest, TheErrorDialogShowsTheTextAndF8ContinuesWithTheSecondField) {
    TwoFieldDialog dlg(&owner, owner);
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_SHOWERRORS), 0); // nothing to show
    owner.a.SetValue(20);
    owner.b.SetValue(30);
    EXPECT_EQ(dlg.CheckValues(), 2);
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_SHOWERRORS), 1);
    ASSERT_EQ(dlg.errorDialogs.size(), 1u);
    EXPECT_FALSE(dlg.errorDialogs[0].IsEmpty());
    EXPECT_EQ(dlg.GetErrorCursor(), 1);
    // the first field put right by an edit: its mark goes at once, and F8 still goes on to the
    // second field, now the first of the list
    owner.a.SetValue(5);
    SendMessage(&dlg, WM_VRQ_VALUEEDITED, 0, ValueParam(&owner.a));
    EXPECT_EQ(dlg.GetErrorList(), std::vector<int>{1002});
    EXPECT_EQ(dlg.GetErrorCursor(), 0);
    dlg.show();
    dlg.ExchangeValues(false);
    dlg.first->setFocus();
    QTest::keyRelease(dlg.first, Qt::Key_F8);
    EXPECT_EQ(dlg.focusWidget(), dlg.second);
    EXPECT_NE(dlg.GetPrompt()->GetText().Find("(F8 = nächste Falscheingabe)"), -1);
    owner.b.SetValue(6);
    EXPECT_EQ(dlg.CheckValues(), 1);
    EXPECT_TRUE(dlg.CheckBeforeLeave()); // the owner's status is not "faulty"
}

TEST_F(CVRQDialogTest, CloseRequestsEndWithTheirResultCode) {
    struct Case {
        UINT message;
        WPARAM wParam;
        int result;
    };
    for (Case c : {Case{WM_COMMAND, 3, 3}, Case{WM_VRQ_CLOSE, 2, 2}, Case{WM_COMMAND, 1, 1}}) {
        TwoFieldDialog dlg(&owner, owner);
        dlg.show();
        SendMessage(&dlg, c.message, c.wParam);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), c.result);
    }
    // a sketch click: close as with OK and keep the target
    TwoFieldDialog dlg(&owner, owner);
    dlg.show();
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_SELECTOBJECT, 4, MAKELPARAM(2, 3)), 1);
    EXPECT_TRUE(dlg.isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetNavKind(), 4);
    EXPECT_EQ(dlg.GetNavPos(), MAKELPARAM(2, 3));
}

TEST_F(CVRQDialogTest, PromptModesDecideWhereTextsGo) {
    TwoFieldDialog none(&owner, owner, 0);
    none.show();
    CString text = "Wert zu groß";
    EXPECT_EQ(SendMessage(&none, WM_VRQ_PROMPT, 1, PromptParam(&text)), 0);
    EXPECT_EQ(ui.beeps, 0);
    TwoFieldDialog line(&owner, owner, 1);
    line.show();
    text = "A\tB\nC";
    EXPECT_EQ(SendMessage(&line, WM_VRQ_PROMPT, 0, PromptParam(&text)), 1);
    EXPECT_EQ(line.GetPrompt()->GetText(), "A B C");
    EXPECT_EQ(SendMessage(&line, WM_VRQ_PROMPT, 0, 0), 1); // null clears
    EXPECT_EQ(line.GetPrompt()->GetText(), "");
    // an empty line shows the help key, white on blue
    QImage shot = line.grab().toImage();
    QWidget *prompt = line.GetPrompt();
    QColor c = shot.pixelColor(prompt->x() + prompt->width() - 3, prompt->y() + prompt->height() / 2);
    EXPECT_EQ(c, QColor(0, 0, 255));
    EXPECT_EQ(line.GetPrompt()->GetText(), "F1 = Hilfe");
    shot.save(QString::fromStdString((orvtest::ArtifactDir() / "dialog_prompt_line.png").string()));
}

TEST_F(CVRQDialogTest, TheUnitChoiceChangesTheShownUnitOnlyOnOK) {
    orvtest::ScopedSettingsText ini("[Global]\r\n");
    TwoFieldDialog dlg(&owner, owner);
    CWDouble stranger;
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_UNIT, 0, ValueParam(&stranger)), 0); // not registered
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_UNIT, 0, ValueParam(&owner.a)), 0);  // cancelled
    EXPECT_EQ(owner.units, 0);
    dlg.unitAnswer = 1;
    dlg.unitChosen = 5;
    EXPECT_EQ(SendMessage(&dlg, WM_VRQ_UNIT, 0, ValueParam(&owner.a)), 1);
    EXPECT_EQ(owner.a.GetShownUnit(), 5);
    EXPECT_EQ(owner.units, 1);
}

TEST_F(CVRQDialogTest, EnterMovesToTheNextFieldWhenTheSettingSaysSo) {
    TwoFieldDialog dlg(&owner, owner);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.first->setFocus();
    QApplication::processEvents();
    theBedienung = 1;
    QTest::keyClick(dlg.first, Qt::Key_Return);
    QApplication::processEvents();
    theBedienung = 0;
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.second);
    // without the setting Enter closes with OK
    QTest::keyClick(dlg.second, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
}

TEST_F(CVRQDialogTest, TheErrorDialogListsTheCollectedMessages) {
    CZeigFehler dlg;
    dlg.m_strText = "Höhe: Wert von 1 bis 10\r\nBreite: Wert von 1 bis 10";
    QString shown, title;
    orvtest::OnNextModal<CZeigFehler>([&](CZeigFehler *z) {
        shown = z->m_pEdit->toPlainText();
        title = z->windowTitle();
        z->done(1);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Höhe: Wert von 1 bis 10")));
    EXPECT_TRUE(shown.contains("Breite"));
    EXPECT_EQ(title, "Eingabefehler");
    EXPECT_TRUE(dlg.m_pEdit->isReadOnly());
}

TEST_F(CVRQDialogTest, TheKeyLineShowsWholeWhereTheScreenMakesItsTextLarge) {
    // on a screen 1000 pixels high the line's text is a third larger while a dialog keeps its
    // width: a list of keys, and a range message too long for one line at any readable size
    const auto savedHeight = CPromptMessage::s_ScreenHeight;
    CPromptMessage::s_ScreenHeight = [] { return 1000; };
    const struct {
        const char *text;
        bool wrapped;
    } kCases[] = {
        {"F1 = Hilfe, F2 = als Vorschlag, F4 = Hersteller wählen, F6 = manuelle Eingabe", false},
        {"Nennwärmeleistung Volllast: 1.0 <= QN <= 1000.0 kW, der Wert liegt außerhalb des Bereichs "
         "der Feuerstätte (F8 = nächste Falscheingabe)",
         true},
    };
    for (const auto &k : kCases) {
        SCOPED_TRACE(k.text);
        TwoFieldDialog line(&owner, owner, 1);
        line.resize(560, 200);
        line.show();
        CString text = k.text;
        ASSERT_EQ(SendMessage(&line, WM_VRQ_PROMPT, 0, PromptParam(&text)), 1);
        CPromptMessage *prompt = line.GetPrompt();
        EXPECT_EQ(prompt->width(), 560);
        const QImage shot = prompt->grab().toImage();
        shot.save(QString::fromStdString(
            (orvtest::ArtifactDir() / (k.wrapped ? "prompt_line_wrapped.png" : "prompt_line_keys.png"))
                .string()));
        // the white letters on the blue line end before the line does, in one line or in two
        const QRect blue(1, 1, shot.width() - 2, shot.height() - 2);
        int right = -1, top = shot.height(), bottom = -1;
        for (int y = blue.top(); y <= blue.bottom(); ++y)
            for (int x = blue.left(); x <= blue.right(); ++x)
                if (qRed(shot.pixel(x, y)) > 96) {
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0);
        EXPECT_LT(right, blue.right() - 1);
        EXPECT_GT(top, blue.top());
        const QFont font = prompt->TextFont(QString::fromUtf8(k.text), shot.width() - 6);
        if (!k.wrapped) {
            // smaller than the screen's size, as large as fits, still readable
            EXPECT_LT(font.pixelSize(), 16);
            EXPECT_GE(font.pixelSize(), 12);
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(QString::fromUtf8(k.text)), shot.width() - 6);
        } else {
            EXPECT_GT(bottom - top, prompt->height() / 2); // two lines
        }
    }
    CPromptMessage::s_ScreenHeight = savedHeight;
}
