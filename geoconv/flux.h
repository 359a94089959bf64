// The pass over a whole input stream: whole lines cut from large reads,
// converted in blocks on one thread or on several, and the output written
// in input order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/erreurs.h"

class TConvertisseurLignes;

// Reading the input failed: the lines read before it were converted and
// written.
class EErreurEntree : public EInOutError {
public:
  explicit EErreurEntree(const EInOutError& Erreur) : EInOutError(Erreur) {}
};

// Writes messages to the error stream. When that fails (a full device, a
// closed descriptor, a pipe nobody reads) they are lost, and nothing else
// is: the run and its output go on.
void EcrireMessages(int Descripteur, std::string_view Texte);

// Converts every line of the input descriptor to the output descriptor on
// the calling thread; the line messages go to the error descriptor. Gives
// true when every line was converted. Raises EErreurEntree when reading the
// input fails, once the lines read before are written, and EInOutError
// when writing the output fails; a failing error stream loses the messages
// only.
bool ConvertirFlux(TConvertisseurLignes& Convertisseur, int Entree, int Sortie, int Erreur);

// Makes a converter for the thread that calls it. The library is
// single-threaded: each worker gets its own registry and systems.
using TFabriqueConvertisseur = std::function<std::unique_ptr<TConvertisseurLignes>()>;

// The same on Fils worker threads (at least one; they start as the input
// turns out to need them), each with the converter Fabrique makes for it.
// The output, the messages and their order are those of the one-thread
// pass, whatever the number of threads. When the system refuses a thread,
// the conversion goes on with those started, or on the calling thread with
// Appelant when none could start, and the error stream says so once.
bool ConvertirFluxEnParallele(TConvertisseurLignes& Appelant, const TFabriqueConvertisseur& Fabrique,
                              int32_t Fils, int Entree, int Sortie, int Erreur);

// The machine's processors available to this process.
int32_t NombreDeProcesseurs();
