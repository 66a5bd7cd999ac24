// Plays the user's part in the next modal window of type T, once its modal loop runs: the one way
// tests answer a dialog or a box that the code under test opens and waits for.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

template<typename T = QWidget> class NextModal {
public:
    explicit NextModal(std::function<void(T &)> answer)
        : m_answered(std::make_shared<bool>(false))
    {
        auto *poll = new QTimer(qApp);
        m_poll = poll;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll,
            [poll, answer = std::move(answer), answered = m_answered] {
                T *modal = qobject_cast<T *>(QApplication::activeModalWidget());
                if (!modal)
                    return;
                poll->stop();
                poll->deleteLater();
                *answered = true;
                answer(*modal);
            });
        poll->start();
    }
    // A modal that never came is not waited for by the tests after.
    ~NextModal() { delete m_poll.data(); }
    NextModal(const NextModal &) = delete;
    NextModal &operator=(const NextModal &) = delete;

    bool answered() const { return *m_answered; }

private:
    std::shared_ptr<bool> m_answered;
    QPointer<QTimer> m_poll;
};
