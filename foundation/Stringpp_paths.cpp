// Current directory and relative directory paths.
#include "Stringpp.h"
#include "platform.h"

#include <iostream>

std::string my_current_directory()
{
    return substitute_char(platform_current_directory(), '\\', '/');
}

std::string relative_directory_path(const std::string& target, const std::string& base)
{
    // An empty base stands for the current directory.
    const std::string base2 = base.empty() ? my_current_directory() : base;
    std::cerr << "demarrage " << target << "|" << base2 << std::endl;
    std::string result = ".";
    if (target != base2) {
        // walk both paths component by component up to the first difference
        std::string tail_t = target, tail_b = base2, cur_t, cur_b;
        bool same = false;
        for (;;) {
            cur_t = tail_t;
            cur_b = tail_b;
            // next_record splits off the text before the first '/'; on exit cur_t and cur_b hold
            // what remains from the first differing component on.
            std::string head_t = next_record(cur_t, '/', tail_t);
            std::string head_b = next_record(cur_b, '/', tail_b);
            if (head_t != head_b)
                break;
            if (cur_t.empty() && cur_b.empty()) {
                same = true;  // both ran out together: the same directory
                break;
            }
        }
        std::cerr << "intermediaire: " << cur_t << "|" << cur_b << std::endl;
        if (!same) {
            if (cur_b.empty()) {
                // With the base used up, the result is just the target's remainder: "/a/b" against
                // "/a" gives "b".
                result.clear();
            } else {
                // One ".." per component left in the base: "/a/x" against "/a/b/c" stops at "x"
                // and "b/c", giving "../.." and then "../../x".
                result = "..";
                for (char c : cur_b)
                    if (c == '/')
                        result = "../" + result;
            }
            if (cur_t != target || (!target.empty() && target[0] == '/')) {
                if (!cur_t.empty())
                    result = cur_b.empty() ? cur_t : result + "/" + cur_t;
            } else {
                // A relative target that differs from its first component on is returned
                // unchanged.
                result = target;
            }
        }
    }
    std::cerr << "--> " << result << std::endl;
    return result;
}
