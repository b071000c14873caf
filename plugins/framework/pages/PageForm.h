#pragma once
// A page's form made from its designer class: the widget the page binds, with the form's
// widgets as children. `PageForm<Ui::LteAfcForm>()` replaces a factory per page.
#include <QWidget>

template <typename TUi>
QWidget* PageForm()
{
    auto* content = new QWidget;
    TUi form;
    form.setupUi(content);
    return content;
}
