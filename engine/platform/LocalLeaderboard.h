#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The game-services leaderboard of this build: a sign-in, best scores per board kept on
// this machine, and an overlay that lists them. Scores reported while signed out are
// dropped, as a real service would drop them.
class LocalLeaderboard {
public:
    struct Report {
        std::string board;
        int score = 0;
        bool accepted = false;  // signed in when reported
    };

    static LocalLeaderboard& instance();

    void setDefaultBoard(std::string board) { defaultBoard_ = std::move(board); }
    const std::string& defaultBoard() const { return defaultBoard_; }
    // Signing in can be refused (tests; a player who declines): the outcome is logged.
    void setSignInAllowed(bool allowed) { signInAllowed_ = allowed; }
    bool signIn();
    void signOut() { signedIn_ = false; }
    bool isSignedIn() const { return signedIn_; }

    // Kept (as the board's best) only when signed in; every call is recorded.
    bool reportScore(const std::string& board, int score);
    bool reportScore(int score) { return reportScore(defaultBoard_, score); }
    std::optional<int> best(const std::string& board) const;

    // Asks for the overlay; the UI layer reads what to show and closes it.
    void showBoard(const std::string& board);
    void showAllBoards();
    // The board shown ("" = all boards), or nothing when the overlay is closed.
    const std::optional<std::string>& shownBoard() const { return shown_; }
    void closeOverlay() { shown_.reset(); }

    const std::vector<Report>& reports() const { return reports_; }
    void reset();  // tests

private:
    std::string defaultBoard_;
    bool signInAllowed_ = true;
    bool signedIn_ = false;
    std::map<std::string, int> best_;
    std::vector<Report> reports_;
    std::optional<std::string> shown_;
};

}  // namespace engine
