#pragma once

// Every model the engine hands to the client. Models belong to the engine: the client reads
// them and passes them back in commands. Each has its own header in its feature folder (engine/table/Player.h, ...).
class ActiveTableModel;
struct TableInfo;
struct Player;
struct PlayerTurnChange;
struct Card;
struct PotDetail;
struct HandWinners;
struct GameStatusChange;
struct ServerMsg;
struct HandStrength;
struct DealerStatus;
struct ChipsScreenModel;
struct HandReplayData;
struct LobbyTable;
struct LiveLobbyRing;
struct LiveLobbyRingSelected;
struct TournamentInfo;
struct TournamentTable;
struct BlindInformation;
struct MTTTableAssigned;
struct CasinoInfo;
struct AuthTokenResponse;
struct Banner;
struct User;
struct Setting;
struct Currency;
struct WarningMessage;
struct Transaction;
struct Ticket;
struct Gift;
struct GatewayResponseInfo;
struct Message;
struct PlayerLevelStatus;
