#pragma once
// A pseudo-terminal pair: the reader opens the terminal side, the test writes
// what a device would send on the other.

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace karvo_test {

class Pty {
public:
    Pty() {
        mestre_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre_ >= 0 && grantpt(mestre_) == 0 && unlockpt(mestre_) == 0) nome_ = QString::fromLatin1(ptsname(mestre_));
    }
    ~Pty() {
        if (mestre_ >= 0) close(mestre_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    QString nome() const { return nome_; }
    void envia(const QByteArray& b) { ASSERT_EQ(write(mestre_, b.constData(), size_t(b.size())), b.size()); }

private:
    int mestre_ = -1;
    QString nome_;
};

}  // namespace karvo_test
