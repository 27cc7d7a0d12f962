#pragma once

#include <QString>

#include <type_traits>
#include <utility>

// Controls are made with their objectName, so that a control's name is
// typed once: the member's name is the name tests and tools find it by.
//
//   MAKE_CONTROL(txtTemp, frame);              // txtTemp = new QLineEdit(frame)
//   MAKE_CONTROL(splMain, Qt::Vertical, this); // arguments as the class takes them
//   cmdCalc[i] = NewControl<QPushButton>(ControlName(u"cmdCalc"_s, i), this);

// A new widget (or any QObject) of type T, made from the arguments, named.
template<typename T, typename... Args> T* NewControl(const QString& name, Args&&... args)
{
    auto* control = new T(std::forward<Args>(args)...);
    control->setObjectName(name);
    return control;
}

// The name of element `index` of a control array: "cmdCalc(0)".
inline QString ControlName(const QString& array, int index)
{
    return array + u'(' + QString::number(index) + u')';
}

// Makes the member's control, of the member's type, named after the member.
#define MAKE_CONTROL(member, ...)                                                                  \
    (member = NewControl<std::remove_pointer_t<decltype(member)>>(QStringLiteral(#member),         \
                                                                  __VA_ARGS__))
