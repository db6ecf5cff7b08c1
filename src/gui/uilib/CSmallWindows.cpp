#include "uilib/CSmallWindows.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/MessageRouter.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"

namespace {
QColor ToColour(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

// ------------------------------------------------------------------ CMehrStatic

void CMehrStatic::paintEvent(QPaintEvent *) {
    QPainter p(this);
    m_pPainter = &p;
    SendMessage(parentWidget(), WM_VRQ_PAINTPICTURE, 0, 0);
    m_pPainter = nullptr;
}

void CMehrStatic::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) {
        QPoint pt = e->position().toPoint();
        SendMessage(parentWidget(), WM_VRQ_PICTURECLICK, 0, reinterpret_cast<LPARAM>(&pt));
    }
    QWidget::mousePressEvent(e);
}

// ------------------------------------------------------------------ CTextControl

CTextControl *CTextControl::AttachWithColors(UINT controlId, QWidget *dialog, COLORREF text,
                                             COLORREF background) {
    QWidget *old = GetDlgItem(dialog, static_cast<int>(controlId));
    if (!old)
        return nullptr;
    auto *c = new CTextControl(old->parentWidget());
    c->m_crText = text;
    c->m_crBack = background;
    c->setText(QtText(GetWindowText(old)));
    c->setGeometry(old->geometry());
    SetDlgCtrlID(c, static_cast<int>(controlId));
    SetDlgCtrlID(old, 0);
    old->hide();
    old->deleteLater();
    c->show();
    return c;
}

void CTextControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(font());
    const QRect r = p.fontMetrics().boundingRect(text());
    const QRect box(0, 0, r.width(), p.fontMetrics().height());
    p.fillRect(box, ToColour(m_crBack));
    p.setPen(ToColour(m_crText));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text());
}

// ------------------------------------------------------------------ CHomePage

CHomePage::CHomePage(QWidget *parent) : QLabel(parent), m_strAddress("https://www.example.org") {
    setCursor(Qt::PointingHandCursor);
}

void CHomePage::SetPosition(int x, int y) {
    move(x, y);
    update();
}

QUrl CHomePage::WebAddress(const CString &address) {
    QString text = QtText(address).trimmed();
    if (text.isEmpty())
        return QUrl();
    if (!text.contains("://"))
        text.prepend("http://");
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // credentials in a link are refused too: "mailto:x@host" must not turn into a login at host
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

std::function<bool(const QUrl &)> &CHomePage::Opener() {
    static std::function<bool(const QUrl &)> open = [](const QUrl &u) {
        return QDesktopServices::openUrl(u);
    };
    return open;
}

bool CHomePage::Open() const {
    const QUrl url = WebAddress(m_strAddress);
    return url.isValid() && Opener() && Opener()(url);
}

void CHomePage::paintEvent(QPaintEvent *) {
    QFont f = parentWidget() ? parentWidget()->font() : font();
    f.setUnderline(true);
    const QString text = QtText(m_strAddress);
    const QFontMetrics fm(f);
    const QSize size(fm.horizontalAdvance(text) + 1, fm.height());
    if (this->size() != size)
        resize(size);
    QPainter p(this);
    p.setFont(f);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, text);
}

void CHomePage::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        Open();
    QLabel::mousePressEvent(e);
}

// ------------------------------------------------------------------ CFolderBrowse

std::function<QString(QWidget *, const QString &)> &CFolderBrowse::Picker() {
    static std::function<QString(QWidget *, const QString &)> pick =
        [](QWidget *owner, const QString &title) { return QFileDialog::getExistingDirectory(owner, title); };
    return pick;
}

bool CFolderBrowse::BrowseForFolder(QWidget *owner, const CString &title, UINT, CString &path) {
    path = CString();
    if (!Picker())
        return false;
    const QString chosen = Picker()(owner, QtText(title));
    if (chosen.isEmpty())
        return false;
    path = CString(chosen.toUtf8().constData());
    return true;
}
