// Definition text tools (byte stream, heads, lines, fields) and the angle
// texts: one parser and four formatters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// In-memory byte stream that the definition readers work on.
class TFluxMemoire {
public:
  TFluxMemoire() = default;
  explicit TFluxMemoire(std::string Octets) : FOctets(std::move(Octets)) {}

  int64_t Taille() const { return static_cast<int64_t>(FOctets.size()); }
  int64_t Position() const { return FPosition; }
  void SetPosition(int64_t Position);
  bool Fin() const { return FPosition >= Taille(); }
  // Reads one byte and advances; false at the end (the byte is not touched).
  bool LireOctet(char& Octet);
  // Steps back by one byte (never before the start).
  void Reculer();

private:
  std::string FOctets;
  int64_t FPosition = 0;
};

std::string LireEntete(TFluxMemoire& Flux);
std::string LireLigne(TFluxMemoire& Flux);
void DecouperChamps(std::string Texte, std::vector<std::string>& Champs);

enum TFormatAngle : uint8_t { faDegres = 0, faDMS = 1, faGrades = 2, faDM = 3 };

double TexteVersAngle(std::string_view Texte);
void AngleVersTexte(TFormatAngle Format, double Angle, std::string& Texte);
void AngleVersDegres(double Angle, std::string& Texte);
void AngleVersDMS(double Angle, std::string& Texte);
void AngleVersGrades(double Angle, std::string& Texte);
void AngleVersDM(double Angle, std::string& Texte);
// The angle in degrees, the value that AngleVersDegres rounds.
double AngleEnDegres(double Angle);
// The angle in grads, the value that AngleVersGrades rounds.
double AngleEnGrades(double Angle);
// A value in degrees or grads as the writers take it: a NaN raises the
// invalid operation, an infinity the overflow.
double Ecrivable(double Valeur);
// Degrees to the angle, as TexteVersAngle reads a text in degrees.
double DegresEnAngle(double Degres);
