#pragma once
// The program's event loop on Qt: calls on one precise Qt timer, file descriptors on socket
// notifiers, and modal waits in nested Qt event loops. Needs a QCoreApplication (or
// QApplication) that lives longer than the loop.
#include "platform/loop/event_loop.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QEventLoop;
class QSocketNotifier;

namespace korvant::gui {

class QtLoop : public platform::EventLoop {
public:
    QtLoop();
    ~QtLoop() override;
    QtLoop(const QtLoop&) = delete;
    QtLoop& operator=(const QtLoop&) = delete;

    platform::Millis now() const override;
    platform::CallId callLater(platform::Millis delay, std::function<void()> fn) override;
    void cancel(platform::CallId id) override;
    platform::CallId watchReadable(int fd, std::function<void()> fn) override;
    void unwatch(platform::CallId id) override;
    // Runs a nested Qt event loop until done() holds; done() is checked whenever the loop
    // has handled what was waiting. Returns false once stop() was called.
    bool runUntil(const std::function<bool()>& done) override;

    // Ends every run, outer and nested, and refuses new ones: the program is shutting down.
    void stop();
    bool stopped() const { return stopped_; }

private:
    struct Call {
        platform::CallId id;
        std::function<void()> fn;
    };
    using Due = std::pair<platform::Millis, platform::CallId>; // due time, then order of scheduling
    struct Run {
        const std::function<bool()>* done;
        QEventLoop* loop;
    };

    void armTimer();
    void runNextDue();
    void checkRuns();

    QElapsedTimer clock_;
    QTimer timer_;
    std::map<Due, Call> calls_;
    std::map<platform::CallId, Due> dueOf_;
    QObject notifiers_; // owns the socket notifiers, also those retired and not yet deleted
    std::map<platform::CallId, QSocketNotifier*> watches_;
    std::vector<Run> runs_;
    platform::CallId nextId_ = 1;
    bool stopped_ = false;
    QMetaObject::Connection blockWatch_;
};

} // namespace korvant::gui
