// The pictures of a game's skin folder that its window names before it is
// first shown, decoded ahead while the client starts (PicturePrefetch):
// those its first paint draws first, then the rest in the background. The
// window is not shown before the pictures its first paint draws are
// decoded: the client's first window's show waits for them here, so that
// the window is whole when it is first painted; the rest is decoded once
// the events that the show sets off (its paint among them) are handled. A
// client makes one in main() right after the Qt application object, from
// the lists of the client's first pictures (its *FirstPictures.h), and
// keeps it to the end of main().
#pragma once

#include <span>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "FirstPictureLists.h"
#include "Global.h"
#include "PicturePrefetch.h"

class SkinPicturePrefetch : public PicturePrefetch {
public:
    SkinPicturePrefetch(const char16_t* skinKey, const FirstPictureLists& lists)
        : PicturePrefetch(Paths(skinKey, lists.firstPaint), Paths(skinKey, lists.later))
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(&m_firstShow);
    }

private:
    // Catches the show of the first top-level window, which Qt announces
    // before it asks the desktop to map the window, and then an event of
    // its own posted below every other, the window's paint included.
    class FirstShow : public QObject {
    public:
        explicit FirstShow(PicturePrefetch& prefetch) : m_prefetch(prefetch) {}

    protected:
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow()) {
                QCoreApplication::instance()->removeEventFilter(this);
                m_prefetch.FinishFirstPaint();
                QCoreApplication::postEvent(this, new QEvent(kShown), Qt::LowEventPriority - 1);
            }
            return false;
        }

        bool event(QEvent* event) override
        {
            if (event->type() != kShown)
                return QObject::event(event);
            m_prefetch.GoOnInBackground();
            return true;
        }

    private:
        static constexpr QEvent::Type kShown = QEvent::Type(QEvent::User + 732);
        PicturePrefetch& m_prefetch;
    };

    static std::vector<CString> Paths(const char16_t* skinKey, std::span<const char16_t* const> files)
    {
        const CString folder = CGlobal::instance().GetGameSkinPath(skinKey);
        std::vector<CString> paths;
        for (const char16_t* file : files)
            paths.push_back(folder + file);
        return paths;
    }

    FirstShow m_firstShow{*this};
};
