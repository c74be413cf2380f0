#pragma once

template <class T>
class TypeBuilder;

namespace Test {

/// A small record held by ValueToDemo, so that a float inside a record can be tweened.
struct test {
    float ff = 1;
    int ii = 2;

    static void Reflect(TypeBuilder<test>& type);
};

}  // namespace Test
