// The framework's root class.
#pragma once

// Stands for CObject: the root of the framework's classes, with a virtual destructor.
// Run-time class information and serialisation are left out; nothing here uses them.
class CObject {
 public:
  virtual ~CObject() = default;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
