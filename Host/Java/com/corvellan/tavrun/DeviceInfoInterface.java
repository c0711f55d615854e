package com.corvellan.tavrun;

/** Facts about the device. */
public final class DeviceInfoInterface {
    public static String getUniqueDeviceId() {
        Journal.note();
        return "device-\uD83D\uDCF1";
    }

    public static boolean isConnected() {
        Journal.note();
        return true;
    }

    public static String chargingStatus() {
        Journal.note();
        return "NOT_CHARGING_LOW";
    }

    public static String getCurrencyCode() {
        Journal.note();
        return null;
    }

    public static int getBuildVersion() {
        Journal.note();
        return 34;
    }
}
