#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPointer>

#include <type_traits>
#include <utility>

// The one way to continue a future on the UI thread for an object that may go first (a page,
// a control, a popup): `fn` gets the result (nothing for QFuture<void>) unless `context` is
// gone by then, and the returned future holds what `fn` returned, or its type's default when
// it did not run (a canceled future, for a future result, so a chain after it stops).
// The application is the continuation's own context: Qt before 6.6 asserts when the context
// of future.then(context, …) is deleted before the future ends, where later versions drop the
// continuation, which is what such an object needs.
class Continuation {
public:
    template <typename T, typename Fn>
    static auto whileAlive(QFuture<T> future, const QObject* context, Fn fn)
    {
        QPointer<const QObject> guard(context);
        if constexpr (std::is_void_v<T>) {
            return future.then(QCoreApplication::instance(), [guard, fn = std::move(fn)]() mutable {
                using Result = std::invoke_result_t<Fn&>;
                if (guard == nullptr)
                    return Result();
                return fn();
            });
        } else {
            return future.then(QCoreApplication::instance(), [guard, fn = std::move(fn)](T result) mutable {
                using Result = std::invoke_result_t<Fn&, T>;
                if (guard == nullptr)
                    return Result();
                return fn(std::move(result));
            });
        }
    }
};
