#pragma once
// A work folder of the optimiser's own for a test, filled from the fixtures of data/.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "EtGainOpt/CEtGainOptimiser.h"
#include "testsupport/QuilTestPaths.h"

class CEtWorkFolder {
public:
    // The folder's path with its trailing "/", as the optimiser takes it.
    std::string Path() const { return m_dir.path().toStdString() + "/"; }
    QString File(const QString& name) const { return m_dir.path() + "/" + name; }

    // Copies the input files of a fixture folder (not its golden files); with crLf every
    // line end becomes "\r\n".
    void CopyFixture(const QString& fixture, bool crLf = false) const
    {
        const QDir source(QString::fromUtf8(quiltest::TestDataDir()) + "/" + fixture);
        for (const QString& name : source.entryList(QDir::Files)) {
            if (name.endsWith(".golden"))
                continue;
            QByteArray text = Read(source.filePath(name));
            if (crLf)
                text.replace("\n", "\r\n");
            Write(name, text);
        }
    }
    void Write(const QString& name, const QByteArray& text) const
    {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(text);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray Golden(const QString& fixture, const QString& name)
    {
        return Read(QString::fromUtf8(quiltest::TestDataDir()) + "/" + fixture + "/" + name);
    }
    // Runs the optimiser over the folder and returns its console output.
    std::string Run() const
    {
        std::ostringstream console;
        CEtGainOptimiser optimiser(console);
        optimiser.Run(Path());
        return console.str();
    }

private:
    QTemporaryDir m_dir;
};
