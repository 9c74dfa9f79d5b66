#pragma once
// Callback objects bound to an object and one of its member functions. A
// layer that must tell its owner about something (a view after a mouse
// action, the game object after a hex changed) holds the abstract form and
// never learns the owner's class. The holder owns and deletes the callback.

// No arguments.
class Callbackk {
 public:
  virtual ~Callbackk() = default;
  virtual void Call() = 0;
  void operator()() { Call(); }
};

template <typename T>
class ClassCallbackk : public Callbackk {
 public:
  using Method = void (T::*)();
  ClassCallbackk(T* object, Method method) : object(object), method(method) {}
  void Call() override { (object->*method)(); }

 private:
  T* object;
  Method method;
};

// One argument.
template <typename A>
class Callbackk1 {
 public:
  virtual ~Callbackk1() = default;
  virtual void Call(A a) = 0;
  void operator()(A a) { Call(a); }
};

template <typename T, typename A>
class ClassCallbackk1 : public Callbackk1<A> {
 public:
  using Method = void (T::*)(A);
  ClassCallbackk1(T* object, Method method) : object(object), method(method) {}
  void Call(A a) override { (object->*method)(a); }

 private:
  T* object;
  Method method;
};

// Two arguments.
template <typename A, typename B>
class Callbackk2 {
 public:
  virtual ~Callbackk2() = default;
  virtual void Call(A a, B b) = 0;
  void operator()(A a, B b) { Call(a, b); }
};

template <typename T, typename A, typename B>
class ClassCallbackk2 : public Callbackk2<A, B> {
 public:
  using Method = void (T::*)(A, B);
  ClassCallbackk2(T* object, Method method) : object(object), method(method) {}
  void Call(A a, B b) override { (object->*method)(a, b); }

 private:
  T* object;
  Method method;
};
