#include "sim/connection/CSimLinkAuth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

QByteArray CSimLinkAuth::NewChallenge()
{
    QByteArray challenge(kChallengeLength, '\0');
    for (char& byte : challenge)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return challenge;
}

QByteArray CSimLinkAuth::Answer(const QByteArray& key, const QByteArray& challenge)
{
    return QMessageAuthenticationCode::hash(challenge, key, QCryptographicHash::Sha256);
}

bool CSimLinkAuth::Verify(const QByteArray& key, const QByteArray& challenge, const QByteArray& answer)
{
    if (key.isEmpty())
        return false;
    const QByteArray expected = Answer(key, challenge);
    if (answer.size() != expected.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected.at(i) ^ answer.at(i));
    return difference == 0;
}
