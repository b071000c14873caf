#pragma once
// The update client's setting file for a service stand-in on loopback: both sites at 127.0.0.1
// on the stand-in's port, handed to the client through FYX_ONLINE_INI.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace bench {

inline void UseLoopbackUpdateService(const QString& folder, const QByteArray& port)
{
    QFile ini(QDir(folder).filePath(QStringLiteral("fyx_online.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[ServerSite]\nSite1Host = 127.0.0.1\nSite1Address = 127.0.0.1\nSite2Host = 127.0.0.1\n"
              "Site2Address = 127.0.0.1\nPort = " + port + "\n");
    ini.close();
    setenv("FYX_ONLINE_INI", ini.fileName().toUtf8().constData(), 1);
}

}  // namespace bench
