// Joining a child to its parents, shared by the parent chooser and the
// person window: both sides of each link are written (the child's father or
// mother field, the parent's children list in birth-year order), and the
// questions that offer a missing parent are asked one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Writes `parent` as the child's father (pere) or mother, and inserts the
// child into the parent's children list by birth year.
void Donner_Parent(int32_t enfant, int32_t parent, bool pere);

// Each child of the known parent g without a parent on p's side is offered
// p (message 609 for a father, 608 for a mother; Yes/No); `apres` runs for
// each child right after it took p. Gives back those children, in list order.
std::vector<int32_t> Proposer_Parent(int32_t g, int32_t p, bool pere,
                                     const std::function<void(int32_t enfant)>& apres = {});

// The parent's unions offered one by one as the child's other parent
// (message 608 with the wife when the parent is the father, 609 with the
// husband otherwise); the first Yes joins that spouse. A union without the
// other spouse is passed over. True when a spouse was joined.
bool Offrir_AutreParent(int32_t enfant, int32_t parent, bool parentPere);

// The union of p with o among p's first 200 unions (o the wife when p is the
// husband): its number; 0 when p's list ends without one, -1 when 200
// unions were looked at without finding it.
int32_t Union_Couple(int32_t p, int32_t o, bool pEpoux);

// A new union of husband and wife with empty years and text, appended to
// the union lists of `premier` and then of the other spouse.
int32_t Creer_Union(int32_t epoux, int32_t epouse, int32_t premier);

// `descendant` is `personne` itself or one of its descendants (through the
// children lists, each person looked at once).
bool Est_Descendant(int32_t personne, int32_t descendant);
// `ancetre` is `personne` itself or one of its ancestors (through the father
// and mother fields, each person looked at once).
bool Est_Ancetre(int32_t personne, int32_t ancetre);

// A parent can be given to the child: a live person of the base, neither
// the child nor one of its descendants (a person among its own ancestors
// would send every ancestor walk round in a circle).
bool Parent_Acceptable(int32_t enfant, int32_t parent);
