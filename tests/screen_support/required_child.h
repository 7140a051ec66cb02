#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace ScreenTest {

// The child of `parent` of type T called `name`. A test that misses one
// stops right there, with the name, instead of crashing on a null pointer.
template<typename T>
T *requiredChild(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no %s %s in %s", T::staticMetaObject.className(), qPrintable(name),
               qPrintable(parent->objectName()));
    return found;
}

} // namespace ScreenTest
