#include "gui/qt_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>

namespace korvant::gui {

QtLoop::QtLoop() {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { runNextDue(); });
    // A modal wait ends when its condition holds; conditions change only while events are
    // handled, so looking each time the loop is about to wait again is enough.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        blockWatch_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { checkRuns(); });
}

QtLoop::~QtLoop() {
    QObject::disconnect(blockWatch_);
    timer_.stop();
}

platform::Millis QtLoop::now() const { return clock_.elapsed(); }

platform::CallId QtLoop::callLater(platform::Millis delay, std::function<void()> fn) {
    const platform::CallId id = nextId_++;
    const Due due{now() + std::max<platform::Millis>(delay, 0), id};
    calls_.emplace(due, Call{id, std::move(fn)});
    dueOf_.emplace(id, due);
    if (calls_.begin()->first == due) armTimer();
    return id;
}

void QtLoop::cancel(platform::CallId id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    calls_.erase(it->second);
    dueOf_.erase(it);
}

void QtLoop::armTimer() {
    if (calls_.empty()) {
        timer_.stop();
        return;
    }
    const platform::Millis wait = std::max<platform::Millis>(calls_.begin()->first.first - now(), 0);
    timer_.start(static_cast<int>(std::min<platform::Millis>(wait, 24LL * 3600 * 1000)));
}

void QtLoop::runNextDue() {
    // One call per timer event, the timer armed again before it runs: a call that waits in
    // a nested loop (a modal dialog) lets the later calls go on meanwhile.
    if (calls_.empty()) return;
    auto first = calls_.begin();
    if (first->first.first > now()) {
        armTimer();
        return;
    }
    Call call = std::move(first->second);
    dueOf_.erase(call.id);
    calls_.erase(first);
    armTimer();
    if (call.fn) call.fn();
}

platform::CallId QtLoop::watchReadable(int fd, std::function<void()> fn) {
    const platform::CallId id = nextId_++;
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, &notifiers_);
    auto handler = std::make_shared<std::function<void()>>(std::move(fn));
    QObject::connect(notifier, &QSocketNotifier::activated, [handler] {
        // Held here so that unwatching inside the handler does not destroy it while it runs.
        auto keep = handler;
        (*keep)();
    });
    watches_.emplace(id, notifier);
    return id;
}

void QtLoop::unwatch(platform::CallId id) {
    auto it = watches_.find(id);
    if (it == watches_.end()) return;
    QSocketNotifier* notifier = it->second;
    watches_.erase(it);
    notifier->setEnabled(false);
    QObject::disconnect(notifier, nullptr, nullptr, nullptr);
    // It may be the notifier whose signal is running now: Qt deletes it once done with it.
    notifier->deleteLater();
}

bool QtLoop::runUntil(const std::function<bool()>& done) {
    if (stopped_) return false;
    if (done()) return true;
    QEventLoop loop;
    runs_.push_back(Run{&done, &loop});
    loop.exec();
    runs_.erase(std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.loop == &loop; }));
    return !stopped_ || done();
}

void QtLoop::checkRuns() {
    // Only the innermost run can return; an outer one is looked at again when it is innermost.
    if (!runs_.empty() && (*runs_.back().done)()) runs_.back().loop->exit(0);
}

void QtLoop::stop() {
    stopped_ = true;
    for (auto& r : runs_) r.loop->exit(0);
}

} // namespace korvant::gui
