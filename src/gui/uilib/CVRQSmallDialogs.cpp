#include "uilib/CVRQSmallDialogs.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CVRQDialog.h"
#include "uilib/VrqMessages.h"
#include "values/CUnitChoice.h"
#include "values/CWerte.h"

namespace {

QPushButton *AddButton(QDialog *dlg, QBoxLayout *row, int id, const char *text) {
    auto *b = new QPushButton(QString::fromUtf8(text), dlg);
    SetDlgCtrlID(b, id);
    row->addWidget(b);
    return b;
}

} // namespace

// --- CZeigFehler

CZeigFehler::CZeigFehler(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Eingabefehler"));
    auto *layout = new QVBoxLayout(this);
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setReadOnly(true);
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetDlgCtrlID(m_pEdit, 1050);
    layout->addWidget(m_pEdit);
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = AddButton(this, row, 1, "&Weiter");
    ok->setDefault(true);
    QPushButton *help = AddButton(this, row, ID_HELP_BUTTON, "Hilfe");
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(help, &QPushButton::clicked, this,
            [this] { SendMessage(parentWidget(), WM_COMMAND, ID_HELP_BUTTON, 0); });
    resize(420, 260);
}

int CZeigFehler::DoModal() {
    m_pEdit->setPlainText(ToQString(m_strText));
    int r = exec();
    return r == 0 ? 2 : r;
}

// --- CPromptMessage

CPromptMessage::CPromptMessage(CVRQDialog *owner) : QWidget(owner), m_pOwner(owner) {
    SetDlgCtrlID(this, 110);
    setFixedHeight(LineHeight());
    show();
}

namespace {

int PrimaryScreenHeight() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

} // namespace

int (*CPromptMessage::s_ScreenHeight)() = PrimaryScreenHeight;

int CPromptMessage::LineHeight() {
    return std::max(16, MulDiv(12, s_ScreenHeight(), 768) + 8);
}

QFont CPromptMessage::TextFont(const QString &text, int width) const {
    QFont font(QStringLiteral("DejaVu Sans"));
    int pixels = std::max(kMinPixels, MulDiv(12, s_ScreenHeight(), 768));
    font.setPixelSize(pixels);
    // the keys of a field are listed whole: on a large screen the text grows with the screen
    // while the dialog keeps its width
    while (pixels > kMinPixels && QFontMetrics(font).horizontalAdvance(text) > width) {
        --pixels;
        font.setPixelSize(pixels);
    }
    return font;
}

void CPromptMessage::ColoursOf(int kind, unsigned &text, unsigned &background) {
    text = RGB(255, 255, 255);
    background = kind == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

void CPromptMessage::Show(int kind, const CString &text) {
    CString t = text;
    t.Replace('\t', ' ');
    t.Replace('\r', ' ');
    t.Replace('\n', ' ');
    m_strText = t;
    m_nKind = kind;
    if (kind == 1)
        MessageBeep(MB_ICONEXCLAMATION);
    update();
}

void CPromptMessage::paintEvent(QPaintEvent *) {
    if (m_strText.IsEmpty())
        m_strText = LoadStringId(40);
    QPainter painter(this);
    unsigned text = 0, back = 0;
    ColoursOf(m_nKind, text, back);
    painter.fillRect(QRect(1, 1, width() - 2, height() - 2),
                     QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
    const QString shown = ToQString(m_strText);
    const QRect area(3, 1, std::max(0, width() - 6), std::max(0, height() - 2));
    QFont font = TextFont(shown, area.width());
    painter.setPen(QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    if (QFontMetrics(font).horizontalAdvance(shown) <= area.width()) {
        painter.setFont(font);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        return;
    }
    // too long for one line even at the smallest size: wrapped, as large as the line allows
    for (int pixels = font.pixelSize(); pixels > 5; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).boundingRect(area, Qt::TextWordWrap, shown).height() <= area.height())
            break;
    }
    painter.setFont(font);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
}

// --- CDlgHistorie

CDlgHistorie::CDlgHistorie(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Historie"));
    auto *layout = new QVBoxLayout(this);
    auto *label =
        new QLabel(QString::fromUtf8("Hier sehen Sie die letzten Werte, die Sie bereits eingegeben hatten. "
                                     "Den Wert, den Sie hier auswählen, wird in das Eingabefeld übernommen."),
                   this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_pList = new QListWidget(this);
    SetDlgCtrlID(m_pList, 1089);
    layout->addWidget(m_pList);
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = AddButton(this, row, 1, "&Weiter");
    ok->setDefault(true);
    QPushButton *cancel = AddButton(this, row, 2, "Abbruch");
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

int CDlgHistorie::DoModal() {
    if (!m_pValue)
        return 2;
    m_pList->clear();
    CString entry;
    bool restart = true;
    while (m_pValue->BrowseHistory(entry, restart)) {
        restart = false;
        if (!entry.IsEmpty())
            m_pList->addItem(ToQString(entry));
    }
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
    int r = exec();
    return r == 0 ? 2 : r;
}

void CDlgHistorie::OnOK() {
    QListWidgetItem *item = m_pList->currentItem();
    if (!item || !item->isSelected()) {
        done(2);
        return;
    }
    m_strChosen = FromQString(item->text());
    done(1);
}

// --- CDlgEinheit

CDlgEinheit::CDlgEinheit(unsigned short unit, QWidget *parent) : QDialog(parent), m_nUnit(unit) {
    setWindowTitle(QString::fromUtf8("Maßeinheit"));
    auto *layout = new QVBoxLayout(this);
    m_pList = new QListWidget(this);
    layout->addWidget(m_pList);
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = AddButton(this, row, 1, "OK");
    ok->setDefault(true);
    QPushButton *cancel = AddButton(this, row, 2, "Abbrechen");
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { done(1); });
}

int CDlgEinheit::DoModal() {
    CUnitChoice choice(m_nUnit);
    for (const CString &name : choice.GetNames())
        m_pList->addItem(ToQString(name));
    if (choice.GetSelection() >= 0)
        m_pList->setCurrentRow(choice.GetSelection());
    int r = exec();
    if (r == 0)
        r = 2;
    if (r == 1) {
        choice.Select(m_pList->currentRow());
        m_nUnit = choice.Accept();
    }
    return r;
}
