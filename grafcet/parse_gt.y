/* Grammar of the .gt chart file. */
%define api.prefix {gt}
%define api.pure full

%code requires {
#include <list>
#include <string>
#include "gt_norm.h"
}

%code provides {
#ifndef YYSTYPE
typedef GTSTYPE YYSTYPE;
#endif
int gtlex(YYSTYPE* value);
}

%{
#include <algorithm>
#include <iostream>
#include <utility>
#include "Stringpp.h"
#include "parse_gt.h"

/* a value the parser no longer needs; token texts go back to the scanner
   bridge for reuse */
template <class T>
static void release(T* value)
{
  delete value;
}

static void release(std::string* text)
{
  gt_text_release(text);
}

/* trace line of a production applied */
static void trace(int a, int b, const char* message, std::size_t length)
{
  if (pgt_parser != nullptr && pgt_parser->log != nullptr && pgt_parser->debug != 0)
    gt_trace_line(a, b, message, length, *pgt_parser->log);
}

template <std::size_t N>
static void trace(int a, int b, const char (&message)[N])
{
  trace(a, b, message, N - 1);
}

static void trace(int a, int b, const std::string& message)
{
  trace(a, b, message.data(), message.size());
}

/* a NUMBER token's value; gtlex has checked that it lies between the
   smallest int and the largest 32-bit unsigned value */
static long long number_value(const std::string& text)
{
  long long v = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  for (; i < text.size() && v <= 4294967296LL; ++i)
    v = v * 10 + (text[i] - '0');
  return negative ? -v : v;
}

static bool fits_int(long long v)
{
  return v >= -2147483647LL - 1 && v <= 2147483647LL;
}

/* A step's number: its name is the number as 32-bit unsigned text, so the
   numbers up to 4294967295 that such a name holds are taken back as the
   same 32-bit value. */
static int step_number_value(long long v)
{
  return static_cast<int>(v > 2147483647LL ? v - 4294967296LL : v);
}

/* a number beyond the int range is a syntax error */
#define INT_OR_ABORT(v) \
  do { \
    if (!fits_int(v)) { \
      gterror("syntax error"); \
      YYABORT; \
    } \
  } while (0)

/* a NUMBER token converted to an int, or a syntax error */
#define INT_TOKEN(target, token) \
  do { \
    long long v_ = number_value(*(token)); \
    if (!fits_int(v_)) { \
      release(token); \
      gterror("syntax error"); \
      YYABORT; \
    } \
    target = static_cast<int>(v_); \
  } while (0)

/* a STRING token's text without its double quotes, in place */
static std::string* unquote(std::string* text)
{
  text->erase(std::remove(text->begin(), text->end(), '"'), text->end());
  return text;
}

static int qualifier_code(const std::string& text)
{
  static const char* const names[] = {"N", "R", "S", "P", "L", "D", "SD", "DS", "SL", "VIDE"};
  for (int code = 1; code <= 10; ++code)
    if (text == names[code - 1])
      return code;
  std::cerr << "type : " << text << " non encore implemente !" << std::endl;
  std::cerr << " remplace par : N" << std::endl;
  return 1;
}
%}

%union {
  int ival;
  long lval;
  long long llval;
  std::string* text;
  std::list<std::string>* texts;
  std::list<int>* ints;
  std::list<long>* longs;
  gt_declaration_variables* decl;
  std::list<gt_declaration_variables>* decls;
  tpen_action* action;
  std::list<tpen_action>* actions;
  tpen_etape* step;
  std::list<tpen_etape>* steps;
  tpe_transition* trans;
  std::list<tpe_transition>* transs;
  tpe_graphique* poly;
  lien_graphique_elem* branch;
  std::list<lien_graphique_elem>* branches;
  lien_graphique* link;
  std::list<lien_graphique>* links;
}

%destructor { release($$); } <text> <texts> <ints> <longs> <decl> <decls> <action> <actions>
%destructor { release($$); } <step> <steps> <trans> <transs> <poly> <branch> <branches> <link> <links>

%token I_S N_S M_S B_M_S E_M_S E_S E_I_S S_E_S S_E_I_S
%token DEUX_POINTS VIRGULE O_R A_N_D N_O_T P_R_E
%token PARENTHESE_OUVRANTE PARENTHESE_FERMANTE
%token NAME INPUT ENDINPUT OUTPUT ENDOUTPUT STEP ENDSTEP ACTION ENDACTION
%token TRANSITION ENDTRANSITION TO FROM LIGNE ENDLIGNE LINK ENDLINKTABLE
%token BEGINLINK CONV DIV ENDLINK ASSERTION ENDASSERTION IDENTS IDENTT
%token <text> NUMBER WORD STRING
%token BOOL EVENT

%type <text> module_name signal_name quoted_text assertion_item
%type <decls> input_section output_section declaration_list
%type <decl> declaration
%type <steps> step_list
%type <step> step_block
%type <llval> step_number
%type <ival> step_kind grid_x grid_y output_number qualifier_text
%type <ival> transition_number transition_x transition_y coordinate
%type <lval> pair_coordinate
%type <actions> action_list
%type <action> action_line
%type <transs> transition_section transition_list
%type <trans> transition_line
%type <ints> upstream_steps downstream_steps step_index_list
%type <links> link_section link_list
%type <link> link_block
%type <branches> branch_list
%type <branch> branch
%type <poly> polyline
%type <longs> pair_list
%type <texts> assertion_section assertion_list

%start gt_file

%%

gt_file
  : gt_header gt_body                   { trace(1, 1, "grafcet cree"); }
  ;

gt_header
  : NAME module_name input_section output_section
      {
        pgt_parser->result = new tpen_fichier($2, $3, $4);
        release($2);
        release($3);
        release($4);
        trace(2, 1, "entete et table bdd cree");
      }
  ;

module_name
  : WORD                                { $$ = $1; trace(3, 1, *$1); }
  ;

input_section
  : INPUT declaration_list ENDINPUT     { $$ = $2; trace(4, 1, "definition de la liste des inputs"); }
  ;

declaration_list
  : %empty                              { $$ = new std::list<gt_declaration_variables>; trace(5, 1, "liste inoutput vide"); }
  | declaration_list declaration
      {
        $$ = $1;
        $$->push_back(std::move(*$2));
        release($2);
        trace(5, 2, "ajoute inoutput liste");
      }
  ;

declaration
  : signal_name DEUX_POINTS BOOL
      {
        $$ = new gt_declaration_variables(std::string("bool"), nullptr);
        $$->nom_variable = std::move(*$1);
        release($1);
        trace(6, 1, "input/output bool");
      }
  | signal_name DEUX_POINTS EVENT
      {
        $$ = new gt_declaration_variables(std::string("event"), nullptr);
        $$->nom_variable = std::move(*$1);
        release($1);
        trace(6, 2, "input/output event");
      }
  ;

signal_name
  : STRING                              { trace(7, 1, *$1); $$ = unquote($1); }
  ;

output_section
  : OUTPUT declaration_list ENDOUTPUT   { $$ = $2; trace(8, 1, "definition de la liste des outputs"); }
  ;

gt_body
  : step_section transition_section link_section assertion_section
      {
        if (pgt_parser->result != nullptr)
          pgt_parser->result->parse_body(std::move(*$2), std::move(*$3), std::move(*$4));
        release($2);
        release($3);
        release($4);
        trace(9, 1, "corps cree");
      }
  ;

step_section
  : STEP step_list ENDSTEP
      {
        if (pgt_parser->result != nullptr)
          pgt_parser->result->parse_etapes(std::move(*$2));
        release($2);
        trace(10, 1, "definition table etape");
      }
  ;

step_list
  : %empty                              { $$ = new std::list<tpen_etape>; trace(11, 1, "generation liste vide d'etapes"); }
  | step_list step_block
      {
        $$ = $1;
        $$->push_back(std::move(*$2));
        release($2);
        trace(11, 2, "ajoute etape liste");
      }
  ;

step_block
  : step_kind step_number grid_x grid_y ACTION action_list ENDACTION
      {
        $$ = new tpen_etape($1, step_number_value($2), $3, $4, nullptr);
        $$->actions = std::move(*$6);
        release($6);
        trace(12, 1, "genere etape");
      }
  | step_kind step_number grid_x grid_y
      {
        $$ = new tpen_etape($1, step_number_value($2), $3, $4, nullptr);
        trace(12, 2, "genere etape");
      }
  ;

grid_x
  : NUMBER                              { INT_TOKEN($$, $1); trace(13, 1, *$1); release($1); }
  ;

grid_y
  : NUMBER                              { INT_TOKEN($$, $1); trace(14, 1, *$1); release($1); }
  ;

step_kind
  : I_S                                 { $$ = 1; trace(15, 1, "etape de type IS"); }
  | N_S                                 { $$ = 2; trace(15, 2, "etape de type NS"); }
  | M_S                                 { $$ = 3; trace(15, 3, "etape de type MS"); }
  | B_M_S                               { $$ = 4; trace(15, 4, "etape de type BMS"); }
  | E_M_S                               { $$ = 5; trace(15, 5, "etape de type EMS"); }
  | E_S                                 { $$ = 6; trace(15, 5, "etape de type ES"); }
  | E_I_S                               { $$ = 7; trace(15, 5, "etape de type EIS"); }
  | S_E_S                               { $$ = 8; trace(15, 5, "etape de type SES"); }
  | S_E_I_S                             { $$ = 9; trace(15, 5, "etape de type SEIS"); }
  ;

step_number
  : NUMBER                              { $$ = number_value(*$1); trace(16, 2, *$1); release($1); }
  ;

action_list
  : %empty                              { $$ = new std::list<tpen_action>; trace(17, 1, "generation liste vide d'actions associee"); }
  | action_list action_line
      {
        $$ = $1;
        $$->push_back(std::move(*$2));
        release($2);
        trace(17, 2, "ajoute action liste (actions associees)");
      }
  ;

action_line
  : output_number qualifier_text DEUX_POINTS quoted_text
      {
        $$ = new tpen_action($1, $2, nullptr);
        $$->condition = std::move(*$4);
        release($4);
        trace(18, 1, "reconnaissance action associee");
      }
  ;

output_number
  : NUMBER                              { INT_TOKEN($$, $1); trace(19, 1, *$1); release($1); }
  ;

qualifier_text
  : STRING                              { $$ = qualifier_code(substitute_char(*$1, '"', std::string())); trace(19, 2, *$1); release($1); }
  ;

quoted_text
  : STRING                              { trace(20, 1, *$1); $$ = unquote($1); }
  ;

transition_section
  : TRANSITION transition_list ENDTRANSITION
      { $$ = $2; trace(24, 1, "definition table transition"); }
  ;

transition_list
  : %empty                              { $$ = new std::list<tpe_transition>; trace(25, 1, "generation liste de transition vide"); }
  | transition_line
      {
        $$ = new std::list<tpe_transition>;
        $$->push_back(std::move(*$1));
        release($1);
        trace(25, 2, "ajoute transition liste");
      }
  | transition_list VIRGULE transition_line
      {
        $$ = $1;
        $$->push_back(std::move(*$3));
        release($3);
        trace(25, 3, "ajoute transition liste");
      }
  ;

transition_line
  : transition_number transition_x transition_y FROM upstream_steps TO downstream_steps DEUX_POINTS quoted_text
      {
        $$ = new tpe_transition($1, $2, $3, nullptr, nullptr, nullptr);
        $$->liste_pre = std::move(*$5);
        $$->liste_post = std::move(*$7);
        $$->receptivite = std::move(*$9);
        release($5);
        release($7);
        release($9);
        trace(26, 1, "genere transition avec receptivite");
      }
  ;

transition_number
  : NUMBER                              { INT_TOKEN($$, $1); trace(27, 1, *$1); release($1); }
  ;

transition_x
  : NUMBER                              { INT_TOKEN($$, $1); trace(28, 1, *$1); release($1); }
  ;

transition_y
  : NUMBER                              { INT_TOKEN($$, $1); trace(29, 1, *$1); release($1); }
  ;

upstream_steps
  : %empty                              { $$ = new std::list<int>; trace(30, 1, "generation liste des etapes preced vide"); }
  | PARENTHESE_OUVRANTE step_index_list PARENTHESE_FERMANTE
      { $$ = $2; trace(30, 3, "inclue sous-liste etapes"); }
  ;

downstream_steps
  : %empty                              { $$ = new std::list<int>; trace(31, 1, "generation liste des etapes suiv vide"); }
  | PARENTHESE_OUVRANTE step_index_list PARENTHESE_FERMANTE
      { $$ = $2; trace(31, 3, "inclue sous-liste etapes"); }
  ;

step_index_list
  : step_index_list VIRGULE step_number
      {
        if (!fits_int($3))
          release($1);
        INT_OR_ABORT($3);
        $$ = $1;
        $$->push_back(static_cast<int>($3));
        trace(32, 1, "ajoute etape sous-liste");
      }
  | step_number
      {
        INT_OR_ABORT($1);
        $$ = new std::list<int>;
        $$->push_back(static_cast<int>($1));
        trace(32, 2, "creation etape sous-liste");
      }
  ;

link_section
  : LINK link_list ENDLINKTABLE         { $$ = $2; trace(34, 1, "definition table liens graphiques"); }
  ;

link_list
  : %empty                              { $$ = new std::list<lien_graphique>; trace(35, 1, "generation liste lien graphiques vide"); }
  | link_list link_block
      {
        $$ = $1;
        $$->push_back(std::move(*$2));
        release($2);
        trace(35, 2, "ajoute lien liste");
      }
  ;

link_block
  : BEGINLINK CONV branch_list ENDLINK
      {
        $$ = new lien_graphique(1, std::move(*$3));
        release($3);
        trace(36, 1, "genere lien graphique de convergence");
      }
  | BEGINLINK DIV branch_list ENDLINK
      {
        $$ = new lien_graphique(0, std::move(*$3));
        release($3);
        trace(36, 2, "genere lien graphique de divergence");
      }
  ;

branch_list
  : branch
      {
        $$ = new std::list<lien_graphique_elem>;
        $$->push_back(std::move(*$1));
        release($1);
        trace(37, 1, "generation liste lien graphiques elem");
      }
  | branch_list branch
      {
        $$ = $1;
        $$->push_back(std::move(*$2));
        release($2);
        trace(37, 2, "ajoute lien elem liste");
      }
  ;

branch
  : IDENTS step_number polyline
      {
        if (!fits_int($2))
          release($3);
        INT_OR_ABORT($2);
        $$ = new lien_graphique_elem(0, 0, static_cast<int>($2), nullptr);
        $$->line = std::move(*$3);
        release($3);
        trace(38, 1, "genere lien graphique elementaire");
      }
  | IDENTT transition_number polyline
      {
        $$ = new lien_graphique_elem(1, 0, $2, nullptr);
        $$->line = std::move(*$3);
        release($3);
        trace(38, 2, "genere lien graphique elementaire");
      }
  ;

polyline
  : LIGNE coordinate coordinate coordinate coordinate pair_list ENDLIGNE
      {
        $$ = new tpe_graphique();
        $$->coords = std::move(*$6);
        release($6);
        $$->coords.push_front($5);
        $$->coords.push_front($4);
        $$->coords.push_front($3);
        $$->coords.push_front($2);
        trace(39, 1, "genere graphique");
      }
  ;

pair_list
  : %empty                              { $$ = new std::list<long>; trace(40, 1, "generation liste couple entier vide"); }
  | pair_list pair_coordinate pair_coordinate
      {
        $$ = $1;
        $$->push_back($2);
        $$->push_back($3);
        trace(40, 2, "add couple liste");
      }
  ;

coordinate
  : NUMBER                              { INT_TOKEN($$, $1); trace(41, 1, " coordonnee"); release($1); }
  ;

pair_coordinate
  : NUMBER                              { int v; INT_TOKEN(v, $1); $$ = v; trace(41, 2, " lcoordonnee"); release($1); }
  ;

assertion_section
  : ASSERTION assertion_list ENDASSERTION
      { $$ = $2; trace(42, 1, "definition table des assertions"); }
  ;

assertion_list
  : %empty                              { $$ = new std::list<std::string>; trace(43, 1, "cree liste assertion vide"); }
  | assertion_item
      {
        $$ = new std::list<std::string>;
        $$->push_back(std::move(*$1));
        release($1);
        trace(43, 2, "cree liste assertion");
      }
  | assertion_list VIRGULE assertion_item
      {
        $$ = $1;
        $$->push_back(std::move(*$3));
        release($3);
        trace(43, 3, "ajoute assertion liste");
      }
  ;

assertion_item
  : quoted_text                         { $$ = $1; trace(44, 1, "assertion"); }
  ;

%%
