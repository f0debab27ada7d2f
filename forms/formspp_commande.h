// Runs an external program without a shell and waits for it.
#ifndef QOR_FORMSPP_COMMANDE_H
#define QOR_FORMSPP_COMMANDE_H

#include <string>
#include <vector>

// The program is looked up on PATH and receives the arguments as they are.
// Returns 0 once it has ended, or the errno that kept it from starting.
int formspp_lance_programme(const std::string& program, const std::vector<std::string>& arguments);

#endif
