#pragma once
// Helpers for the game's delegate tables. Each table lists its members once, as
// X(result type, member name, parameter list); these macros turn the list into the static
// members of the class, their definitions, and a count, so a table cannot hold a member that a
// walk over the list (the host's binding check) misses.

#define ZARVO_DECLARE_DELEGATE(result, name, parameters) static result(*name) parameters;
#define ZARVO_DEFINE_DELEGATE(Table, result, name, parameters) result(*Table::name) parameters = nullptr;
#define ZARVO_COUNT_DELEGATE(result, name, parameters) +1
