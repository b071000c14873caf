#pragma once
// The link-authentication exchange of a smart-phone connect: the target sends a random
// challenge; the answer is the HMAC-SHA256 of the challenge under the link key.
#include <QByteArray>

class CSimLinkAuth {
public:
    static constexpr int kChallengeLength = 32;
    static constexpr int kAnswerLength = 32;

    static QByteArray NewChallenge();
    static QByteArray Answer(const QByteArray& key, const QByteArray& challenge);
    // Compares in constant time, so the answer check does not leak how much of it was right.
    static bool Verify(const QByteArray& key, const QByteArray& challenge, const QByteArray& answer);
};
