#pragma once
// Callbacks of the online client: bound to an object and one of its member functions, or to a
// plain function, or empty. Calling an empty one does nothing; when both a binding and a plain
// function are held, the binding is called. Copied by value into what stores them. The digit of
// FunctorN is the number of call arguments.

namespace Corva {

template <class... A>
class Functor {
public:
    using Function = void (*)(A...);

    Functor() = default;
    explicit Functor(Function function) : mpFunction(function) { }

    // Bound to object->*Method.
    template <class T, void (T::*Method)(A...)>
    static Functor bind(T* object)
    {
        Functor functor;
        functor.mpObject = object;
        functor.mpInvoker = [](const Functor& self, A... arguments) {
            (static_cast<T*>(self.mpObject)->*Method)(arguments...);
        };
        return functor;
    }

    void operator()(A... arguments) const
    {
        if (mpInvoker != nullptr)
            mpInvoker(*this, arguments...);
        else if (mpFunction != nullptr)
            mpFunction(arguments...);
    }
    bool isEmpty() const { return mpInvoker == nullptr && mpFunction == nullptr; }
    // The bound object; null for a plain function or an empty functor.
    void* getObject() const { return mpObject; }
    void setFunction(Function function) { mpFunction = function; }

private:
    void (*mpInvoker)(const Functor&, A...) = nullptr;
    void* mpObject = nullptr;
    Function mpFunction = nullptr;
};

template <class A>
using Functor1 = Functor<A>;
template <class A, class B>
using Functor2 = Functor<A, B>;
template <class A, class B, class C>
using Functor3 = Functor<A, B, C>;
template <class A, class B, class C, class D>
using Functor4 = Functor<A, B, C, D>;

} // namespace Corva
