#pragma once
// The widgets of the NVRAM workbench window, as its set-up builds them.
#include "View/NvramWorkbenchForm.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QThreadPool>
#include <QToolButton>
#include <QTreeWidget>

struct NvramWorkbenchForm::SUi {
    QWidget* centralwidget = nullptr;
    QFrame* widgetButtons = nullptr;
    QToolButton* pushButtonSelect = nullptr;
    QToolButton* pushButtonImport = nullptr;
    QToolButton* pushButtonExport = nullptr;
    QToolButton* pushButtonRead = nullptr;
    QToolButton* pushButtonWrite = nullptr;
    QSplitter* splitter = nullptr;
    QRadioButton* radioButtonAll = nullptr;
    QRadioButton* radioButtonModified = nullptr;
    QRadioButton* radioButtonSelected = nullptr;
    QLineEdit* lineEditSearch = nullptr;
    QToolButton* toolButtonSearch = nullptr;
    QTreeWidget* lidTree = nullptr;
    QRadioButton* radioButtonDec = nullptr;
    QRadioButton* radioButtonHex = nullptr;
    QRadioButton* radioButtonChar = nullptr;
    QTreeWidget* recTree = nullptr;
};
