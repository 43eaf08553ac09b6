// Keeps the platform library non-empty until the terminal backend lands.
