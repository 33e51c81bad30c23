#pragma once

// Records every signal emitted anywhere in the process, including signals emitted
// inside a constructor, before any QSignalSpy could be attached. It uses the hook
// that Qt Test's own signal dumper uses.

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QObject>

struct QSignalSpyCallbackSet
{
    using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
Q_CORE_EXPORT void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

class SignalTrace
{
public:
    // Signals of objects whose class is className, by name.
    static QList<QByteArray>& emitted()
    {
        static QList<QByteArray> names;
        return names;
    }

    static void start(const char* className)
    {
        classFilter() = className;
        emitted().clear();
        static QSignalSpyCallbackSet callbacks = {&onSignal, nullptr, nullptr, nullptr};
        qt_register_signal_spy_callbacks(&callbacks);
    }

    static void stop() { qt_register_signal_spy_callbacks(nullptr); }

private:
    static QByteArray& classFilter()
    {
        static QByteArray name;
        return name;
    }

    static void onSignal(QObject* caller, int signalIndex, void**)
    {
        const QMetaObject* meta = caller->metaObject();
        if (classFilter() != meta->className())
            return;
        // The hook passes a signal index, which counts signals only, base classes first.
        int signalsSeen = 0;
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            if (signalsSeen++ == signalIndex) {
                emitted().append(method.name());
                return;
            }
        }
    }
};
