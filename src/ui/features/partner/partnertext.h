#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QTextLayout;

// A text in large type, wrapped at word ends, its newest line always in sight: a text taller
// than the widget loses its first lines, never its last.
class PartnerText : public QWidget {
    Q_OBJECT
public:
    explicit PartnerText(QWidget* parent = nullptr);
    ~PartnerText() override;

    void SetText(const QString& text);
    [[nodiscard]] const QString& Text() const { return m_text; }

    // Where each line of the text stands as the widget draws it now, the first line first.
    [[nodiscard]] QList<QRect> LinePlaces() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        QPointF origin; // where the first line's top left goes
    };
    [[nodiscard]] Layout LaidOut() const;

    QString m_text;
};
