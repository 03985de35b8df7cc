#pragma once
#include <QAbstractButton>

class CScreenNumberHost;
class QAction;
class QFontMetrics;

// Flat, self-painted entry of the section menu: icon, bold caption and a
// smaller grey description under it, both wrapped to the menu's width. The
// context menu offers "Open in screen" for every screen and shows each screen's
// number while its entry is hovered.
class CMenuButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CMenuButton(QWidget *parent = nullptr);

    // The main window: screen count and screen number overlays. Not owned.
    void setForm(CScreenNumberHost *form);
    void setContextEnable(bool enable);

    void setText(const QString &text);
    void setDescription(const QString &description);
    QString description() const;
    int currentHeight() const;

    // Recomputes the shown (wrapped) texts and the fixed height.
    void updateSizes();
    // The text with line breaks so that its lines fit the button.
    QString dropString(QFontMetrics *metrics, const QString &text) const;

    // Fonts of the caption and of the description.
    static QFont captionFont();
    static QFont descriptionFont();

signals:
    void openInScreen(int screen);

public slots:
    void onActionHovered(QAction *action);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    CScreenNumberHost *form = nullptr;
    bool contextEnabled = true;
    QString descriptionText;
    QString shownCaption;
    QString shownDescription;
    int buttonHeight = 0;
    bool hovered = false;
    bool pressed = false;
    int hoveredScreen = -1;
};
